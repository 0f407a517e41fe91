#include "job_file.h"

#include "cp932.h"
#include "item_reader.h"
#include "item_writer.h"
#include "numbers.h"

#include <limits>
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

// What a block holds as the writer writes it: texts and numbers of any kind;
// computed quantities (read by the general rule, an overflow aside); or the
// add/subtract flags, each of which the writer writes as a bare number (0 or
// 1) or, where no row is confirmed, as the quoted empty text.
enum class Kind { Any, Numbers, Quantities };

bool isNonFiniteWord(std::string_view v) {
    return v == "inf" || v == "-inf" || v == "nan" || v == "-nan";
}

// A block value: every one is followed by a comma in a job file. Among the
// flags an unquoted item that is not a number is not the writer's. A
// quantity that overflowed is written as the quoted 「桁あふれ」 (by earlier
// builds as a bare "inf"): read back as the overflow it stands for, not as a
// text that would count as 0.
bool readValue(ItemReader& in, CellValue* to, Kind kind) {
    if (kind == Kind::Any) {
        if (!readCell(in, to))
            return false;
    } else {
        std::string_view value;
        bool quoted = false;
        if (!in.next(value, quoted))
            return false;
        double v = 0.0;
        CellValue cell;
        if (quoted) {
            const QString text =
                value.empty()
                    ? QString()
                    : cp932::decode(QByteArrayView(value.data(), qsizetype(value.size())));
            if (kind == Kind::Quantities && text == numbers::overflowText())
                cell = CellValue::number(std::numeric_limits<double>::infinity());
            else
                cell = CellValue(text);
        } else if (value.empty()) {
            cell = CellValue(QString());
        } else if (numbers::parseFileNumber(value, &v)) {
            cell = CellValue::number(v);
        } else if (kind == Kind::Quantities && isNonFiniteWord(value)) {
            cell = CellValue::number(std::numeric_limits<double>::infinity());
        } else if (kind == Kind::Quantities) {
            cell = CellValue(cp932::decode(QByteArrayView(value.data(), qsizetype(value.size()))));
        } else {
            return false;
        }
        if (to)
            *to = std::move(cell);
    }
    return !in.lastEndedLine();
}

bool readCells(ItemReader& in, CellValue* block, int count, Kind kind) {
    for (int i = 0; i < count; ++i)
        if (!readValue(in, block ? block + i : nullptr, kind))
            return false;
    return true;
}

// The project name, the date and each room name end their line in every job
// file, and every block value is followed by a comma, so that each line from
// the fourth holds exactly a room's values and the next room's name; blocks of
// flags hold numbers; after the last comma nothing but blank lines. A text
// without that shape (notes, a file of commas, noise) is not a job file, however
// many lines it has. With p null, only checks that the items are there in that
// shape.
bool readProject(ItemReader& in, JobContents* p, const BlockSizes& sizes) {
    if (!readCell(in, p ? &p->kouji : nullptr) || !in.lastEndedLine() ||
        !readText(in, p ? &p->gappi : nullptr) || !in.lastEndedLine())
        return false;
    for (int r = 0; r < layout::kRooms; ++r) {
        RoomRecord* room = p ? &p->rooms[r] : nullptr;
        if (!readText(in, p ? &p->situmei[r] : nullptr) || !in.lastEndedLine() ||
            !readCells(in, room ? room->suuryou.data() : nullptr, sizes.suuryou,
                       Kind::Quantities) ||
            !readCells(in, room ? room->sunpou.data() : nullptr, sizes.sunpou, Kind::Any) ||
            !readCells(in, room ? room->siagemei.data() : nullptr, sizes.siagemei, Kind::Any))
            return false;
        for (int k = 0; k < layout::kBikou; ++k)
            if (!readText(in, room ? &room->bikou[k] : nullptr) || in.lastEndedLine())
                return false;
        if (!readCells(in, room ? room->zougen.data() : nullptr, sizes.zougen, Kind::Numbers))
            return false;
    }
    return true;
}

bool hasJobFileShape(const QByteArray& bytes) {
    ItemReader in(bytes);
    return readProject(in, nullptr, kCurrent) && in.onlyBlanksLeft();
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
    return writeWholeFile(path, jobFileBytes(p), &deviceMissing, WriteKind::JobFile);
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

ReadStatus readJobFile(JobContents& p, const QString& path) {
    QByteArray bytes;
    const ReadStatus read = readRegularFile(path, &bytes);
    if (read != ReadStatus::Ok)
        return read;
    return parseJobFile(bytes, p) ? ReadStatus::Ok : ReadStatus::NotJobFile;
}

bool yomikomi(JobContents& p, const QString& path) {
    return readJobFile(p, path) == ReadStatus::Ok;
}

OldImportResult parseOldJobFile(const QByteArray& bytes, JobContents& p) {
    // The old blocks are shorter: what they lack stays empty in a fresh project.
    ItemReader in(bytes);
    auto fresh = freshContents();
    if (!readProject(in, fresh.get(), kOld))
        return hasJobFileShape(bytes) ? OldImportResult::CurrentFormat : OldImportResult::Failed;
    if (!in.onlyBlanksLeft())
        return jobfile::kOldItems + in.countRemaining() >= jobfile::kItems
                   ? OldImportResult::CurrentFormat
                   : OldImportResult::Failed;
    p = std::move(*fresh);
    return OldImportResult::Ok;
}

OldImportResult readOldJobFile(JobContents& p, const QString& path, ReadStatus* status) {
    QByteArray bytes;
    const ReadStatus read = readRegularFile(path, &bytes);
    if (status)
        *status = read == ReadStatus::Ok ? ReadStatus::NotJobFile : read;
    if (read != ReadStatus::Ok)
        return OldImportResult::Failed;
    const OldImportResult result = parseOldJobFile(bytes, p);
    if (status && result == OldImportResult::Ok)
        *status = ReadStatus::Ok;
    return result;
}
