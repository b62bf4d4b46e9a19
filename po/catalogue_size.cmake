# Writes the byte size of the compiled catalogue into a header.
file(SIZE ${CATALOGUE} size)
file(WRITE ${HEADER}.tmp "// Generated at build time: the size of the catalogue this build ships.\n#pragma once\nconstexpr long kShippedCatalogueSize = ${size};\n")
file(COPY_FILE ${HEADER}.tmp ${HEADER} ONLY_IF_DIFFERENT)
