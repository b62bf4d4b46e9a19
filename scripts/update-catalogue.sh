#!/usr/bin/env bash
# Re-extracts the interface texts into po/ravelund.pot and merges them into po/fr.po.
# New texts arrive in fr.po untranslated (or marked fuzzy when they resemble an old one): translate
# them, remove the fuzzy marks, then build; the build compiles fr.po and checks it with msgfmt.
set -euo pipefail
cd "$(dirname "$0")/.."

# The functions that translate their argument: _ and wxGetTranslation, the menu helper of the main
# frame (third argument), the term lookups of the bases, and the account view's type caption (third
# argument, translated when the base holds no display term for it).
keywords=(--keyword=_ --keyword=wxGetTranslation --keyword=AppendItem:3
          --keyword=CatalogueTranslation --keyword=Tr --keyword=TranslatedTerm:3)

sources=$(mktemp)
trap 'rm -f "$sources"' EXIT
find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort > "$sources"

# Texts passed through a variable (month names, stored terms ...) are listed in po/runtime-keys.pot.
# They are read first and the sources joined to them, so that a key also written out in a source
# keeps both its references and the note of runtime-keys.pot.
xgettext --from-code=UTF-8 --package-name=Ravelund --no-wrap --sort-by-file \
         -o po/ravelund.pot.tmp po/runtime-keys.pot
xgettext --language=C++ --from-code=UTF-8 "${keywords[@]}" --add-comments=TRANSLATORS: \
         --package-name=Ravelund --no-wrap --sort-by-file --join-existing \
         -o po/ravelund.pot.tmp -f "$sources"
{
    echo "# Interface texts of Ravelund: the keys of the catalogues, made by scripts/update-catalogue.sh."
    sed '1,/^#$/d' po/ravelund.pot.tmp
} > po/ravelund.pot
rm -f po/ravelund.pot.tmp

msgmerge --quiet --update --backup=none --no-wrap --sort-by-file po/fr.po po/ravelund.pot
msgfmt --check --statistics -o /dev/null po/fr.po
