// libFuzzer target: the CP932 decoder and the item reader on any bytes.
#include "project/cp932.h"
#include "project/item_reader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = cp932::decode(bytes);
    // Decoding never yields more characters than bytes, and encoding what was
    // decoded never fails.
    if (text.size() > bytes.size())
        std::abort();
    (void)cp932::encode(text);
    ItemReader in(text);
    CellValue cell;
    qsizetype items = 0;
    while (in.readCell(cell))
        if (++items > bytes.size() + 1) // every item consumes at least one character
            std::abort();
    return 0;
}
