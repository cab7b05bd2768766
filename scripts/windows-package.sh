#!/usr/bin/env bash
# Makes build/wordlark-windows-x64.zip: the program for 64-bit Windows as a
# portable folder a learner unzips and runs (wordlark.exe, wordbook.exe, the
# Qt and compiler runtime DLLs they load, the Qt platform and style plugins,
# Qt's Chinese translation in translations/, data/ with the books, the
# capture dictionary and the capture library); and from the same folder
# build/wordlark-setup-<version>.exe, the installer
# (packaging/windows/wordlark.nsi, Debian's nsis).
#
# Qt for Windows is built from Debian's sources the first time
# (scripts/windows-qt.sh, about half an hour) and reused afterwards. The
# capture dictionary is built on the host, as in the Linux build.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
mingw=x86_64-w64-mingw32

scripts/setup.sh
qt=$(scripts/windows-qt.sh)
echo "== Qt for Windows: $qt" >&2

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

echo "== capture dictionary and icon (host build)" >&2
cmake --preset default "${launcher[@]}" >/dev/null
cmake --build build/default -j "$jobs" --target capture_dictionary iconexport >/dev/null
icon=$PWD/build/windows-icon/wordlark.ico
mkdir -p "$(dirname "$icon")"
QT_QPA_PLATFORM=offscreen build/default/bin/iconexport "$icon" 16 20 24 32 40 48 64 256

echo "== build: windows-app" >&2
WORDLARK_QT_PREFIX=$qt cmake --preset windows-app "${launcher[@]}" -DWORDLARK_WINDOWS_ICON="$icon" >/dev/null
cmake --build build/windows-app -j "$jobs" --target wordlark wordbook nhw32 wordlark_data

stage=build/windows-package
dir=$stage/wordlark
rm -rf "$stage"
mkdir -p "$dir/data" "$dir/platforms" "$dir/styles" "$dir/translations"
bin=build/windows-app/bin
cp "$bin/wordlark.exe" "$bin/wordbook.exe" "$dir/"
# Shipped data only: whatever a run from the build folder wrote there
# (settings, bookmarks, converted lists) stays out.
cp -r data/. "$dir/data/"
cp build/default/bin/data/english.dat build/default/bin/data/chinese.dat "$dir/data/"
cp "$bin/data/nhw32.dll" "$dir/data/"
cp "$qt/plugins/platforms/qwindows.dll" "$dir/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$dir/styles/"
# Qt's own texts in Chinese (standard buttons, file dialogs), where the
# program looks for them: translations/ beside it (src/app/QtTranslations.cpp).
# The Qt build's copy when it has one, else Debian's (qt6-translations-l10n;
# .qm files are the same on every platform).
qm=$qt/translations/qtbase_zh_CN.qm
[[ -f $qm ]] || qm=/usr/share/qt6/translations/qtbase_zh_CN.qm
cp "$qm" "$dir/translations/"

# The DLLs the programs and plugins import, followed to the end, found in
# Qt's and the compiler's folders; anything not there belongs to Windows.
gccdir=$(dirname "$($mingw-g++-posix -print-libgcc-file-name)")
search=("$qt/bin" "$gccdir" "/usr/$mingw/lib" "/usr/$mingw/bin")
declare -A seen=()
queue=("$dir"/*.exe "$dir"/platforms/*.dll "$dir"/styles/*.dll "$dir"/data/nhw32.dll)
while ((${#queue[@]})); do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  while read -r name; do
    key=${name,,}
    [[ -n ${seen[$key]:-} ]] && continue
    seen[$key]=1
    for d in "${search[@]}"; do
      if [[ -f $d/$name ]]; then
        cp "$d/$name" "$dir/"
        queue+=("$dir/$name")
        break
      fi
    done
  done < <($mingw-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
done

find "$dir" \( -name '*.exe' -o -name '*.dll' \) -exec $mingw-strip --strip-unneeded {} +

zip=$PWD/build/wordlark-windows-x64.zip
rm -f "$zip"
(cd "$stage" && zip -qr9 "$zip" wordlark)
echo "== $zip: $(du -h "$zip" | cut -f1) ($(find "$dir" -type f | wc -l) files)" >&2
ls "$dir" >&2

# The installer, from the same folder, with the program's icon.
version=$(sed -n 's/^project(wordlark VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
setup=$PWD/build/wordlark-setup-$version.exe
rm -f "$setup"
makensis -V2 -DSTAGE="$PWD/$dir" -DOUTFILE="$setup" -DVERSION="$version" -DICON="$icon" \
  packaging/windows/wordlark.nsi
echo "== $setup: $(du -h "$setup" | cut -f1)" >&2
