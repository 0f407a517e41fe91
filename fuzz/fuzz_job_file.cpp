// libFuzzer target: the job file readers (current and old format). A file that
// reads must write back to bytes that read again to the same bytes.
#include "project/job_file.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    auto p = std::make_unique<JobContents>();
    p->kouji = CellValue(QStringLiteral("marker"));
    const bool current = parseJobFile(bytes, *p);
    if (!current && p->kouji != CellValue(QStringLiteral("marker")))
        std::abort(); // a failed read changed the project
    auto old = std::make_unique<JobContents>();
    const OldImportResult oldResult = parseOldJobFile(bytes, *old);
    if (current && oldResult == OldImportResult::Ok)
        std::abort(); // one file cannot be both
    for (const JobContents* read :
         {current ? p.get() : nullptr, oldResult == OldImportResult::Ok ? old.get() : nullptr}) {
        if (!read)
            continue;
        const QByteArray written = jobFileBytes(*read);
        auto again = std::make_unique<JobContents>();
        if (!parseJobFile(written, *again) || jobFileBytes(*again) != written)
            std::abort();
    }
    return 0;
}
