// libFuzzer target: the catalogue reader. A catalogue that reads must save to a
// file that reads back to the same names.
#include "catalogue/catalogue_file.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    MaterialCatalogue c;
    if (!parseCatalogue(bytes, c))
        return 0;
    const QByteArray written = catalogueBytes(c);
    MaterialCatalogue again;
    if (!parseCatalogue(written, again) || catalogueBytes(again) != written)
        std::abort();
    return 0;
}
