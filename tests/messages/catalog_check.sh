#!/usr/bin/env bash
# Checks the message catalogs against the program: every text the code looks up (platform::Tr,
# platform::Msg) has a translation, not fuzzy, in each po/LANG.po, no catalog keeps a text the
# code no longer has, and each catalog compiles with its format checks.
# Usage: tests/messages/catalog_check.sh SOURCE_DIR
set -euo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "catalog check: $*"; exit 1; }
(cd "$root" && find src -name '*.cpp' -o -name '*.h' | sort) >"$work/files"
(cd "$root" && xgettext --from-code=UTF-8 --language=C++ --keyword= --keyword=Tr --keyword=Msg \
  --files-from="$work/files" --output="$work/texts.pot")
count=$(grep -c '^msgid "..*"' "$work/texts.pot" || true)
[ "$count" -ge 1 ] || fail "no text found in the sources"
catalogs=("$root"/po/*.po)
[ -e "${catalogs[0]}" ] || fail "no catalog in po/"
for po in "${catalogs[@]}"; do
  lang=$(basename "$po" .po)
  msgcmp "$po" "$work/texts.pot" || fail "$lang.po lacks a translation of a text above"
  msgcmp --use-untranslated "$work/texts.pot" "$po" 2>&1 || fail "$lang.po holds a text the program no longer has"
  msgfmt --check-format --check-domain -o /dev/null "$po" || fail "$lang.po does not compile"
  echo "ok: $lang.po translates all $count texts"
done
