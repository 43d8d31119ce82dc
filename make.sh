#!/usr/bin/env bash
# ./make.sh example   builds libZOLM32.so and ZOLM32.dll and runs the example host programs
# ./make.sh test      builds both and runs every test (native, then under wine)
set -euo pipefail
cd "$(dirname "$0")"
top=$PWD
what=${1:-example}
jobs=$(nproc 2>/dev/null || echo 4)

bash tools/install-deps.sh

export WINEDEBUG=-all
export WINEPREFIX=$top/build/wineprefix

have_win=0
if command -v i686-w64-mingw32-g++ >/dev/null && command -v wine >/dev/null; then have_win=1; fi

cmake -S . -B build/native -DCMAKE_BUILD_TYPE=Release \
  -DZOLM_WINE_RECORDS="$top/build/win/records/host-wine.txt" >/dev/null
cmake --build build/native -j"$jobs"
if [ $have_win = 1 ]; then
  cmake -S . -B build/win -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$top/cmake/i686-w64-mingw32.cmake" >/dev/null
  cmake --build build/win -j"$jobs"
else
  echo "i686-w64-mingw32-g++ or wine missing: ZOLM32.dll is not built" >&2
fi

case $what in
  example)
    run=$(mktemp -d)
    echo "== native example (libZOLM32.so) =="
    (cd "$run" && "$top/build/native/examples/zolm_example" "$top/build/native/libZOLM32.so")
    echo "== native C example (linked with -lZOLM32) =="
    (cd "$run" && "$top/build/native/examples/zolm_c_example")
    if [ $have_win = 1 ]; then
      echo "== example under wine (ZOLM32.dll) =="
      cp build/win/ZOLM32.dll "$run/"
      (cd "$run" && wine "$top/build/win/examples/zolm_example.exe" ZOLM32.dll)
      echo "== C example under wine (linked with the import library) =="
      (cd "$run" && wine "$top/build/win/examples/zolm_c_example.exe")
    fi
    rm -rf "$run"
    ;;
  test)
    if [ $have_win = 1 ]; then
      echo "== tests under wine =="
      ctest --test-dir build/win --output-on-failure
    fi
    echo "== native tests =="
    ctest --test-dir build/native --output-on-failure -j"$jobs"
    ;;
  *)
    echo "usage: $0 example|test" >&2
    exit 2
    ;;
esac
