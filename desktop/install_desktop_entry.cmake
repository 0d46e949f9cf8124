# Installs the desktop entry with the installed program's absolute path in Exec= and TryExec=: a
# menu entry that names only `zorven` does nothing until the program's folder is on PATH, which
# for a new ~/.local/bin is only after the next login. Run by `cmake --install`, when the prefix
# is known, with these set:
#   ZORVEN_ENTRY   the entry as written, with the lines "Exec=zorven %f" and "TryExec=zorven"
#   ZORVEN_STAGED  where to write it before it is installed
#   ZORVEN_BINDIR  the programs' folder: relative to the prefix, or absolute
#   ZORVEN_APPDIR  the entries' folder, relative to the prefix

if(IS_ABSOLUTE "${ZORVEN_BINDIR}")
  set(program "${ZORVEN_BINDIR}/zorven")
else()
  set(program "${CMAKE_INSTALL_PREFIX}/${ZORVEN_BINDIR}/zorven")
endif()
cmake_path(NORMAL_PATH program)

# Exec= is a command line: a path with a reserved character is quoted, with ", `, $ and \ escaped
# inside the quotes, and % is doubled. Both keys are strings, whose own escapes are undone before
# anything else is read, so a backslash is written twice last.
set(argument "${program}")
if(argument MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" argument "${argument}")
  set(argument "\"${argument}\"")
endif()
string(REPLACE "%" "%%" argument "${argument}")
string(REPLACE "\\" "\\\\" argument "${argument}")
string(REPLACE "\\" "\\\\" try_exec "${program}")

file(READ "${ZORVEN_ENTRY}" entry)
foreach(line "Exec=zorven %f" "TryExec=zorven")
  string(FIND "${entry}" "\n${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${ZORVEN_ENTRY} has no line \"${line}\" to give the program's path")
  endif()
endforeach()
string(REPLACE "\nExec=zorven %f\n" "\nExec=${argument} %f\n" entry "${entry}")
string(REPLACE "\nTryExec=zorven\n" "\nTryExec=${try_exec}\n" entry "${entry}")
file(WRITE "${ZORVEN_STAGED}" "${entry}")
file(INSTALL "${ZORVEN_STAGED}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${ZORVEN_APPDIR}")
