#!/usr/bin/env bash
# Installs a build into an empty prefix and checks what a user and a desktop get from it: the
# commands, their man pages, a valid desktop entry offered for BMP, JPEG, PNG, TIFF and WebP
# files, the icons at their sizes and valid AppStream metainfo.
#   tests/install_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2
id=org.zorven.Zorven

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

for command in zorven zorven-extract zorven-mask; do
  [[ -x $prefix/bin/$command ]] || fail "bin/$command is not installed as a program"
  page=$prefix/share/man/man1/$command.1
  if [[ ! -f $page ]]; then
    fail "no man page for $command"
  elif ! grep -qiE "^\.TH \"?${command}\"? " "$page"; then
    fail "$page is not the man page of $command"
  elif warnings=$(groff -man -ww -z "$page" 2>&1) && [[ -n $warnings ]]; then
    fail "$page: $warnings"
  fi
done
grep -q 'pick' "$prefix/share/man/man1/zorven-extract.1" ||
  fail "the man page of zorven-extract lacks its options"
for part in '^\.SH OPTIONS' '^\.SH "\?EXIT STATUS' '^\.SH ENVIRONMENT' 'QT_QPA_PLATFORM' \
  '^\.SH "\?SEE ALSO' 'zorven\\-mask (1)' 'zorven\\-extract (1)'; do
  grep -q "$part" "$prefix/share/man/man1/zorven.1" || fail "the man page of zorven lacks $part"
done
"$prefix/bin/zorven-extract" --help >/dev/null || fail "the installed zorven-extract does not run"

entry=$prefix/share/applications/$id.desktop
if [[ -f $entry ]]; then
  desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
  # The installed program by its absolute path: the entry works before bin/ is on PATH.
  grep -qxF "Exec=$prefix/bin/zorven %f" "$entry" || fail "$entry does not hand a file to $prefix/bin/zorven"
  grep -qxF "TryExec=$prefix/bin/zorven" "$entry" || fail "$entry does not try $prefix/bin/zorven"
  grep -qx "Icon=$id" "$entry" || fail "$entry does not name the icon $id"
  for type in image/bmp image/jpeg image/png image/tiff image/webp; do
    grep -q "^MimeType=.*$type;" "$entry" || fail "$entry does not declare $type"
    # What a file manager reads to offer "Open with".
    grep -q "^$type=.*$id.desktop" "$prefix/share/applications/mimeinfo.cache" ||
      fail "mimeinfo.cache does not offer $id for $type"
  done
else
  fail "no desktop entry $entry"
fi

metainfo=$prefix/share/metainfo/$id.metainfo.xml
if [[ -f $metainfo ]]; then
  appstreamcli validate --no-net --strict "$metainfo" >/dev/null ||
    fail "appstreamcli rejects $metainfo: $(appstreamcli validate --no-net --strict "$metainfo")"
else
  fail "no AppStream metainfo $metainfo"
fi

# The newest release is this version, dated, and says what it brings; the addresses are the
# program's web address (the one its link labels open), over https.
if [[ -f $metainfo ]]; then
  version=$("$prefix/bin/zorven-extract" --version | awk '{ print $2 }')
  release=$(tr '\n' ' ' <"$metainfo" | grep -o '<release .*</release>' | sed 's|</release>.*||')
  said='<description>[[:space:]]*<p>[^<]*[[:alpha:]]'
  [[ $release =~ version=\"([^\"]+)\" && ${BASH_REMATCH[1]} == "$version" ]] ||
    fail "the newest release of $metainfo is not $version"
  [[ $release =~ date=\"[0-9]{4}-[0-9]{2}-[0-9]{2}\" ]] || fail "the release $version has no date"
  [[ $release =~ $said ]] || fail "the release $version says nothing of what it brings"
  web=$(sed -n 's/.*kWebAddress\[\] = "\([^"]*\)".*/\1/p' "$(dirname "$0")/../toolkit/web_address.h")
  for type in homepage help; do
    grep -qxE "[[:space:]]*<url type=\"$type\">https://${web//./\\.}/?</url>" "$metainfo" ||
      fail "$metainfo gives no $type address at https://$web"
  done
  if grep -o '<url[^>]*>[^<]*' "$metainfo" | grep -v '>https://'; then
    fail "$metainfo has an address that is not https"
  fi
fi

# A prefix with a space: Exec= quotes the path, and the entry stays valid.
spaced="$prefix/with space"
"$cmake" --install "$build" --prefix "$spaced" >/dev/null
entry=$spaced/share/applications/$id.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
grep -qxF "Exec=\"$spaced/bin/zorven\" %f" "$entry" || fail "$entry does not quote $spaced/bin/zorven"
grep -qxF "TryExec=$spaced/bin/zorven" "$entry" || fail "$entry does not try $spaced/bin/zorven"

# A PNG holds its width and height as 32-bit big-endian numbers at bytes 16 and 20.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'
}

# The metainfo's screenshot is the one kept beside it (served at the web address), at its size.
image=$(grep -o '<image type="source"[^<]*</image>' "$metainfo" || true)
if [[ $image =~ width=\"([0-9]+)\"\ height=\"([0-9]+)\"\>https://www\.zorven\.example/([^<]+)\< ]]; then
  shot=$(dirname "$0")/../desktop/${BASH_REMATCH[3]}
  if [[ ! -f $shot ]]; then
    fail "the metainfo shows ${BASH_REMATCH[3]}, which desktop/ does not hold"
  elif [[ $(png_size "$shot") != "${BASH_REMATCH[1]}x${BASH_REMATCH[2]}" ]]; then
    fail "$shot is $(png_size "$shot") pixels, not as the metainfo says"
  fi
else
  fail "the metainfo shows no screenshot from the web address: $image"
fi

for side in 16 22 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${side}x${side}/apps/$id.png
  if [[ ! -f $icon ]]; then
    fail "no icon $icon"
    continue
  fi
  size=$(png_size "$icon")
  [[ $size == "${side}x${side}" ]] || fail "$icon is $size pixels"
done

[[ $failures -eq 0 ]]
