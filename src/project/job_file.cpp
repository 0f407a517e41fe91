#include "job_file.h"

#include "cp932.h"
#include "item_reader.h"
#include "item_writer.h"

#include <memory>

namespace {

struct BlockSizes {
    int suuryou, sunpou, siagemei, zougen;
};
constexpr BlockSizes kCurrent{layout::kSuuryou, layout::kSunpou, layout::kSiagemei,
                              layout::kZougen};
constexpr BlockSizes kOld{layout::kOldSuuryou, layout::kOldSunpou, layout::kOldSiagemei,
                          layout::kOldZougen};

template <std::size_t N>
bool readCells(ItemReader& in, std::array<CellValue, N>& block, int count) {
    for (int i = 0; i < count; ++i)
        if (!in.readCell(block[i]))
            return false;
    return true;
}

// The project name, the date and each room name end their line in every job
// file: a text without that shape (a file of commas, noise) is not a job file.
bool readProject(ItemReader& in, JobContents& p, const BlockSizes& sizes) {
    if (!in.readCell(p.kouji) || !in.lastEndedLine() || !in.readText(p.gappi) ||
        !in.lastEndedLine())
        return false;
    for (int r = 0; r < layout::kRooms; ++r) {
        RoomRecord& room = p.rooms[r];
        if (!in.readText(p.situmei[r]) || !in.lastEndedLine() ||
            !readCells(in, room.suuryou, sizes.suuryou) ||
            !readCells(in, room.sunpou, sizes.sunpou) ||
            !readCells(in, room.siagemei, sizes.siagemei))
            return false;
        for (QString& line : room.bikou)
            if (!in.readText(line))
                return false;
        if (!readCells(in, room.zougen, sizes.zougen))
            return false;
    }
    return true;
}

template <std::size_t N> void writeCells(ItemWriter& out, const std::array<CellValue, N>& block) {
    for (const CellValue& c : block) {
        out.cell(c);
        out.comma();
    }
}

} // namespace

QByteArray jobFileBytes(const JobContents& p) {
    ItemWriter out(jobfile::kItems * 12);
    out.cell(p.kouji);
    out.lineBreak();
    out.text(p.gappi);
    out.lineBreak();
    for (int r = 0; r < layout::kRooms; ++r) {
        out.text(p.situmei[r]);
        out.lineBreak();
        const RoomRecord& room = p.rooms[r];
        writeCells(out, room.suuryou);
        writeCells(out, room.sunpou);
        writeCells(out, room.siagemei);
        for (const QString& line : room.bikou) {
            out.text(line);
            out.comma();
        }
        writeCells(out, room.zougen);
    }
    return out.bytes();
}

FileStatus kakidasi(const JobContents& p, const QString& path) {
    return writeWholeFile(path, jobFileBytes(p));
}

bool parseJobFile(const QByteArray& bytes, JobContents& p) {
    ItemReader in(cp932::decode(bytes));
    auto fresh = std::make_unique<JobContents>();
    if (!readProject(in, *fresh, kCurrent))
        return false;
    p = std::move(*fresh);
    return true;
}

bool yomikomi(JobContents& p, const QString& path) {
    QByteArray bytes;
    return readWholeFile(path, &bytes) && parseJobFile(bytes, p);
}

OldImportResult parseOldJobFile(const QByteArray& bytes, JobContents& p) {
    ItemReader in(cp932::decode(bytes));
    auto fresh = std::make_unique<JobContents>();
    if (!readProject(in, *fresh, kOld)) {
        auto probe = std::make_unique<JobContents>();
        return parseJobFile(bytes, *probe) ? OldImportResult::CurrentFormat
                                           : OldImportResult::Failed;
    }
    if (jobfile::kOldItems + in.countRemaining() >= jobfile::kItems)
        return OldImportResult::CurrentFormat;
    p = std::move(*fresh);
    return OldImportResult::Ok;
}

OldImportResult readOldJobFile(JobContents& p, const QString& path) {
    QByteArray bytes;
    if (!readWholeFile(path, &bytes))
        return OldImportResult::Failed;
    return parseOldJobFile(bytes, p);
}
