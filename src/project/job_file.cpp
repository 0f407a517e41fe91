#include "job_file.h"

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

// Each reader below stores the item where it is given a place, and only
// steps over it where it is given none: the same code checks a file's shape and
// reads it.
bool readCell(ItemReader& in, CellValue* to) { return to ? in.readCell(*to) : in.skip(); }
bool readText(ItemReader& in, QString* to) { return to ? in.readText(*to) : in.skip(); }

bool readCells(ItemReader& in, CellValue* block, int count) {
    for (int i = 0; i < count; ++i)
        if (!readCell(in, block ? block + i : nullptr))
            return false;
    return true;
}

// The project name, the date and each room name end their line in every job
// file: a text without that shape (a file of commas, noise) is not a job file.
// With p null, only checks that the items are there in that shape.
bool readProject(ItemReader& in, JobContents* p, const BlockSizes& sizes) {
    if (!readCell(in, p ? &p->kouji : nullptr) || !in.lastEndedLine() ||
        !readText(in, p ? &p->gappi : nullptr) || !in.lastEndedLine())
        return false;
    for (int r = 0; r < layout::kRooms; ++r) {
        RoomRecord* room = p ? &p->rooms[r] : nullptr;
        if (!readText(in, p ? &p->situmei[r] : nullptr) || !in.lastEndedLine() ||
            !readCells(in, room ? room->suuryou.data() : nullptr, sizes.suuryou) ||
            !readCells(in, room ? room->sunpou.data() : nullptr, sizes.sunpou) ||
            !readCells(in, room ? room->siagemei.data() : nullptr, sizes.siagemei))
            return false;
        for (int k = 0; k < layout::kBikou; ++k)
            if (!readText(in, room ? &room->bikou[k] : nullptr))
                return false;
        if (!readCells(in, room ? room->zougen.data() : nullptr, sizes.zougen))
            return false;
    }
    return true;
}

bool hasJobFileShape(const QByteArray& bytes) {
    ItemReader in(bytes);
    return readProject(in, nullptr, kCurrent);
}

// An empty project to read into. Default-initialised: every member has its
// own constructor, and make_unique's value-initialisation would first zero the
// whole 0.9 MB only to construct it again.
std::unique_ptr<JobContents> freshContents() {
    return std::unique_ptr<JobContents>(new JobContents); // NOLINT(modernize-make-unique)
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

// The file is gone through twice: once to check its shape, keeping nothing,
// then, only when that passed, to read it straight into p, where every item
// has its place. A failed read changes nothing, and no second project of
// 0.9 MB is built, moved and destroyed for each read.
bool parseJobFile(const QByteArray& bytes, JobContents& p) {
    if (!hasJobFileShape(bytes))
        return false;
    ItemReader in(bytes);
    return readProject(in, &p, kCurrent); // the shape was checked: cannot fail
}

bool yomikomi(JobContents& p, const QString& path) {
    QByteArray bytes;
    return readWholeFile(path, &bytes) && parseJobFile(bytes, p);
}

OldImportResult parseOldJobFile(const QByteArray& bytes, JobContents& p) {
    // The old blocks are shorter: what they lack stays empty in a fresh project.
    ItemReader in(bytes);
    auto fresh = freshContents();
    if (!readProject(in, fresh.get(), kOld))
        return hasJobFileShape(bytes) ? OldImportResult::CurrentFormat : OldImportResult::Failed;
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
