// The includes of every source file and the links of every library against the README's "Which
// folder may use which", read from the README itself so that the rule and its check cannot drift
// apart: a folder includes its own headers and those of the folders it may use, its libraries link
// only the libraries of those folders, and a folder said to use no Qt (with everything below it)
// includes no Qt header.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zorven {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = ZORVEN_SOURCE_DIR;
// Folders outside the rule: they may use any folder.
const std::set<std::string> kOutsideTheRule = {"tests/", "bench/", "fuzz/", "desktop/", "scripts/"};

struct FolderRule {
  std::set<std::string> may_use;  // besides the folder itself
  bool no_qt = false;
};
using Rules = std::map<std::string, FolderRule>;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The paragraph's rules: from its first folder to the end of that sentence, clauses parted by
// ";", each "`a/` and `b/` use `c/`, `d/` ...", "... uses nothing of ours and no Qt", "... uses
// only Qt" or "... may use all of these" (every folder named before it).
Rules ParseRules(const std::string& readme, std::string& error) {
  const std::string title = "Which folder may use which";
  const std::size_t start = readme.find(title);
  if (start == std::string::npos) {
    error = "the README has no paragraph \"" + title + "\"";
    return {};
  }
  std::string paragraph = readme.substr(start, readme.find("\n\n", start) - start);
  std::replace(paragraph.begin(), paragraph.end(), '\n', ' ');
  const std::size_t first_folder = paragraph.find('`');
  const std::size_t end = paragraph.find(". ", first_folder);
  const std::string sentence = paragraph.substr(first_folder, end - first_folder);

  static const QRegularExpression kFolder("`([a-z_]+/(?:[a-z_]+/)*)`");
  static const QRegularExpression kVerb("\\b(?:may use|uses|use)\\b");
  const auto folders_in = [](const QString& text) {
    std::set<std::string> folders;
    for (const QRegularExpressionMatch& m : kFolder.globalMatch(text))
      folders.insert(m.captured(1).toStdString());
    return folders;
  };
  Rules rules;
  std::stringstream clauses(sentence);
  for (std::string clause; std::getline(clauses, clause, ';');) {
    const QString text = QString::fromStdString(clause);
    const QRegularExpressionMatch verb = kVerb.match(text);
    if (!verb.hasMatch()) {
      error = "no \"use\" in the clause \"" + clause + "\"";
      return {};
    }
    const QString objects = text.mid(verb.capturedEnd());
    FolderRule rule;
    if (objects.contains("all of these")) {
      for (const auto& [folder, earlier] : rules)
        rule.may_use.insert(folder);
    }
    rule.may_use.merge(folders_in(objects));
    rule.no_qt = objects.contains("no Qt");
    const std::set<std::string> subjects = folders_in(text.left(verb.capturedStart()));
    for (const std::string& folder : subjects)
      rules[folder] = rule;
    if (subjects.empty()) {
      error = "no folder before \"use\" in the clause \"" + clause + "\"";
      return {};
    }
  }
  return rules;
}

// The folder of the rule that a path (relative to the root) lies in: the longest one it starts
// with.
std::optional<std::string> RuleFolderOf(const Rules& rules, const std::string& path) {
  std::optional<std::string> best;
  for (const auto& [folder, rule] : rules) {
    if (path.rfind(folder, 0) == 0 && (!best || folder.size() > best->size())) best = folder;
  }
  return best;
}

bool IsQtHeader(const std::string& header) {
  static const QRegularExpression kQt("^(Qt[A-Za-z]*(/.*)?|Q[A-Z][A-Za-z]*|q[a-z0-9_]*\\.h)$");
  return kQt.match(QString::fromStdString(header)).hasMatch();
}

struct Include {
  std::string header;
  bool quoted;
};

std::vector<Include> IncludesOf(const fs::path& file) {
  static const QRegularExpression kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> includes;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    const QRegularExpressionMatch m = kInclude.match(QString::fromStdString(line));
    if (m.hasMatch()) includes.push_back({m.captured(2).toStdString(), m.captured(1) == "\""});
  }
  return includes;
}

// Every C++ source below the root that is not in a hidden folder or a build folder.
std::vector<std::string> SourceFiles() {
  std::vector<std::string> files;
  for (auto it = fs::recursive_directory_iterator(kRoot); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory() && (name.starts_with('.') || name.starts_with("build"))) {
      it.disable_recursion_pending();
      continue;
    }
    const std::string extension = it->path().extension().string();
    if (it->is_regular_file() && (extension == ".h" || extension == ".cpp"))
      files.push_back(fs::relative(it->path(), kRoot).generic_string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

bool OutsideTheRule(const std::string& path) {
  return std::any_of(kOutsideTheRule.begin(), kOutsideTheRule.end(),
                     [&](const std::string& folder) { return path.rfind(folder, 0) == 0; });
}

// Where a quoted include lies, relative to the root: beside the including file when it is there,
// else from the root.
std::string ResolvedPath(const std::string& file, const std::string& header) {
  const fs::path beside = fs::path(file).parent_path() / header;
  if (fs::exists(kRoot / beside)) return beside.lexically_normal().generic_string();
  return fs::path(header).lexically_normal().generic_string();
}

class FolderRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    rules_ = ParseRules(ReadFile(kRoot / "README.md"), error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_TRUE(rules_.contains("engine/") && rules_.contains("app/"))
        << "the README's rule names neither engine/ nor app/";
  }
  Rules rules_;
};

TEST_F(FolderRulesTest, EverySourceFolderHasARule) {
  for (const std::string& file : SourceFiles()) {
    if (file.find('/') == std::string::npos || OutsideTheRule(file)) continue;
    EXPECT_TRUE(RuleFolderOf(rules_, file))
        << file << " lies in a folder that \"Which folder may use which\" does not name";
  }
}

TEST_F(FolderRulesTest, EveryIncludeKeepsToTheRule) {
  int checked = 0;
  for (const std::string& file : SourceFiles()) {
    const std::optional<std::string> folder = RuleFolderOf(rules_, file);
    if (!folder || OutsideTheRule(file)) continue;
    const FolderRule& rule = rules_.at(*folder);
    // "No Qt" holds for the folders below too: they are parts of the same Qt-free library set.
    const bool no_qt = std::any_of(rules_.begin(), rules_.end(), [&](const auto& entry) {
      return entry.second.no_qt && file.rfind(entry.first, 0) == 0;
    });
    for (const Include& include : IncludesOf(kRoot / file)) {
      ++checked;
      if (!include.quoted) {
        EXPECT_FALSE(no_qt && IsQtHeader(include.header))
            << file << ": #include <" << include.header << "> is a Qt header, and " << *folder
            << " uses no Qt";
        continue;
      }
      const std::string path = ResolvedPath(file, include.header);
      const std::optional<std::string> used = RuleFolderOf(rules_, path);
      if (!used) {
        const std::string top = path.substr(0, path.find('/') + 1);
        EXPECT_FALSE(kOutsideTheRule.contains(top))
            << file << ": #include \"" << include.header << "\" uses " << top
            << ", which no folder of the rule may use";
        continue;
      }
      EXPECT_TRUE(*used == *folder || rule.may_use.contains(*used))
          << file << ": #include \"" << include.header << "\" uses " << *used << ", but " << *folder
          << " may use only itself" << [&] {
               std::string list;
               for (const std::string& allowed : rule.may_use)
                 list += ", " + allowed;
               return list;
             }();
    }
  }
  EXPECT_GT(checked, 100) << "too few includes found: is ZORVEN_SOURCE_DIR the project?";
}

// A CMake file's commands of one name, each as the words between its parentheses (comments and
// line breaks dropped).
std::vector<std::vector<std::string>> CMakeCommands(const std::string& cmake,
                                                    const std::string& name) {
  static const QRegularExpression kComment("#[^\n]*");
  const QString text = QString::fromStdString(cmake).remove(kComment);
  const QRegularExpression command("(?:^|[^A-Za-z_])" + QRegularExpression::escape(name.c_str()) +
                                   "\\s*\\(([^)]*)\\)");
  std::vector<std::vector<std::string>> commands;
  for (const QRegularExpressionMatch& m : command.globalMatch(text)) {
    std::vector<std::string> words;
    for (const QString& word : m.captured(1).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
      words.push_back(word.toStdString());
    if (!words.empty()) commands.push_back(std::move(words));
  }
  return commands;
}

// Each of our libraries (zorven_...) with the folder whose CMake file makes it.
std::map<std::string, std::string> LibraryFolders(const Rules& rules) {
  std::map<std::string, std::string> folders;
  for (const auto& [folder, rule] : rules) {
    const std::string cmake = ReadFile(kRoot / folder / "CMakeLists.txt");
    for (const char* maker : {"add_library", "zorven_add_library"}) {
      for (const std::vector<std::string>& words : CMakeCommands(cmake, maker))
        folders[words.front()] = folder;
    }
  }
  return folders;
}

TEST_F(FolderRulesTest, EveryLibraryLinksOnlyWhatItsFolderMayUse) {
  const std::map<std::string, std::string> library_folders = LibraryFolders(rules_);
  ASSERT_TRUE(library_folders.contains("zorven_engine") && library_folders.contains("zorven_app"))
      << "the libraries of engine/ and app/ were not found in their CMake files";
  int checked = 0;
  for (const auto& [folder, rule] : rules_) {
    const std::string cmake = ReadFile(kRoot / folder / "CMakeLists.txt");
    for (const std::vector<std::string>& words : CMakeCommands(cmake, "target_link_libraries")) {
      for (std::size_t i = 1; i < words.size(); ++i) {
        if (!words[i].starts_with("zorven_")) continue;
        ++checked;
        const auto used = library_folders.find(words[i]);
        ASSERT_NE(used, library_folders.end())
            << folder << "CMakeLists.txt: " << words.front() << " links " << words[i]
            << ", which no folder of the rule makes";
        EXPECT_TRUE(used->second == folder || rule.may_use.contains(used->second))
            << folder << "CMakeLists.txt: " << words.front() << " links " << words[i] << " of "
            << used->second << ", which " << folder << " may not use";
      }
    }
  }
  EXPECT_GT(checked, 20) << "too few links found: is ZORVEN_SOURCE_DIR the project?";
}

// The parse itself, on a paragraph of the README's form.
TEST(FolderRulesParseTest, ReadsEachKindOfClause) {
  std::string error;
  const Rules rules = ParseRules(
      "Intro.\n\nWhich folder may use which (a note): `a/` uses nothing of ours and no Qt;\n"
      "`a/b/` and `c/` use `a/`; `d/` uses only Qt; `e/` uses `a/`, `a/b/` and `d/`, and no\n"
      "widgets; `f/` may use all of these. More text. `g/` uses `a/`.\n\nNext.",
      error);
  ASSERT_TRUE(error.empty()) << error;
  const std::map<std::string, std::set<std::string>> may_use = [&] {
    std::map<std::string, std::set<std::string>> result;
    for (const auto& [folder, rule] : rules)
      result[folder] = rule.may_use;
    return result;
  }();
  EXPECT_EQ(may_use, (std::map<std::string, std::set<std::string>>{
                         {"a/", {}},
                         {"a/b/", {"a/"}},
                         {"c/", {"a/"}},
                         {"d/", {}},
                         {"e/", {"a/", "a/b/", "d/"}},
                         {"f/", {"a/", "a/b/", "c/", "d/", "e/"}}}));
  EXPECT_TRUE(rules.at("a/").no_qt);
  EXPECT_FALSE(rules.at("a/b/").no_qt);
  EXPECT_EQ(RuleFolderOf(rules, "a/b/x.h"), "a/b/");
  EXPECT_EQ(RuleFolderOf(rules, "a/x.h"), "a/");
  EXPECT_EQ(RuleFolderOf(rules, "ab/x.h"), std::nullopt);
}

TEST(FolderRulesParseTest, ReadsTheWordsOfCMakeCommands) {
  const std::string cmake =
      "add_library(zorven_a STATIC a.cpp)  # not add_library(zorven_c)\n"
      "my_add_library(zorven_d x.cpp)\n"
      "target_link_libraries(zorven_a PUBLIC\n  zorven_b # the b\n  Qt6::Gui)\n";
  EXPECT_EQ(CMakeCommands(cmake, "add_library"),
            (std::vector<std::vector<std::string>>{{"zorven_a", "STATIC", "a.cpp"}}));
  EXPECT_EQ(
      CMakeCommands(cmake, "target_link_libraries"),
      (std::vector<std::vector<std::string>>{{"zorven_a", "PUBLIC", "zorven_b", "Qt6::Gui"}}));
}

TEST(FolderRulesParseTest, TellsQtHeadersFromOthers) {
  for (const char* header : {"QString", "QtCore/QString", "QtWidgets", "qglobal.h"})
    EXPECT_TRUE(IsQtHeader(header)) << header;
  for (const char* header : {"cstdint", "jpeglib.h", "png.h", "immintrin.h", "gtest/gtest.h"})
    EXPECT_FALSE(IsQtHeader(header)) << header;
}

}  // namespace
}  // namespace zorven
