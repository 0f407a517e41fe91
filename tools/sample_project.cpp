/*
 * Builds test and tool projects. makeSampleProject describes a dozen rooms as the strings a user
 * would type. enterRoom sends each room through Keisan and, for partial rows, subkeisan into the
 * room buffer, then stores it with kakunou, so every quantity comes from the program's own
 * calculation. makeFullProject skips the calculation and fills every block of every room with
 * generated values. oldFormatJobFileBytes writes a job through ItemWriter using the kOld* block
 * sizes.
 */
#include "sample_project.h"

#include "partial/partial_calc.h"
#include "project/item_writer.h"
#include "takeoff/keisan.h"

#include <algorithm>
#include <vector>

using namespace layout;

namespace {

// All five values are sheet strings; an empty floor leaves that box blank.
struct Opening {
    QString symbol, width, height, floor, count;
};

// cat is a category index and row is a partial row inside it. addOnTop becomes the tick handed to
// subkeisan and the zougen flag, 1 or 0.
struct PartialRow {
    int cat, row;
    QString width, length; // width unused for baseboard and molding
    bool addOnTop;
    std::vector<QString> names;
};

// Designated initializers let each room give only the members it needs; every string goes to the
// sheet field that enterRoom assigns, and an empty one leaves that box blank.
struct SampleRoom {
    QString name;
    QString W, D, H, K, W1 = {}, D1 = {}, W2 = {}, D2 = {}, lower = {};
    std::vector<Opening> openings = {};
    std::array<QString, kCategories> corrections = {};
    QString count = {};
    std::array<std::vector<QString>, kCategories> finishes = {};
    std::vector<PartialRow> partials = {};
    RemarkFields remarks = {};
};

// currentRoom is set and the buffer cleared first, so that nothing from the room entered before
// carries over. kakunou runs last, once the buffer is complete.
void enterRoom(ProjectData& p, int index, const SampleRoom& s) {
    p.job.situmei[index] = s.name;
    p.currentRoom = index;
    p.roomBuffer.clear();
    RoomBuffer& b = p.roomBuffer;

    SheetFields f;
    f[kMainWidth] = s.W;
    f[kMainDepth] = s.D;
    f[kCeilingHeight] = s.H;
    f[kWainscotHeight] = s.K;
    f[kSub1Width] = s.W1;
    f[kSub1Depth] = s.D1;
    f[kSub2Width] = s.W2;
    f[kSub2Depth] = s.D2;
    f[kLowerCeilingField] = s.lower;
    // Openings are numbered from 1 in openingField, so opening j comes from element j-1.
    for (int j = 1; j <= int(s.openings.size()); ++j) {
        const Opening& o = s.openings[j - 1];
        f[openingField(j, kOpeningSymbol)] = o.symbol;
        f[openingField(j, kOpeningWidth)] = o.width;
        f[openingField(j, kOpeningHeight)] = o.height;
        f[openingField(j, kOpeningFloor)] = o.floor;
        f[openingField(j, kOpeningCount)] = o.count;
    }
    // Each category's correction field takes its string; the default array leaves every one empty.
    for (int cat = 0; cat < kCategories; ++cat)
        f[correction(cat)] = s.corrections[cat];
    f[kRoomCount] = s.count;
    Keisan(b, f, s.remarks);

    // mainName(cat, k) is the slot for the k-th main finish name of a category; a category with no
    // names is left as clear() left it.
    for (int cat = 0; cat < kCategories; ++cat)
        for (int k = 0; k < int(s.finishes[cat].size()); ++k)
            b.siagemei[mainName(cat, k)] = s.finishes[cat][k];

    // Partial rows as the partial sheets enter them: fields, names, then the
    // sheet's Compute with its ticks and the flags on OK.
    std::array<PartialTicks, kCategories> ticks{};
    for (const PartialRow& row : s.partials) {
        // Area categories take a width and a length; the others take only the length, so their
        // width string is never read.
        if (isAreaCategory(row.cat)) {
            b.sunpou[areaWidth(row.cat, row.row)] = row.width;
            b.sunpou[areaLength(row.cat, row.row)] = row.length;
        } else {
            b.sunpou[lengthLength(row.cat, row.row)] = row.length;
        }
        for (int k = 0; k < int(row.names.size()); ++k)
            b.siagemei[partialName(row.cat, row.row, k)] = row.names[k];
        ticks[row.cat][row.row] = row.addOnTop;
    }
    // A category with no partial row is skipped, leaving its flags unset and subkeisan not run. A
    // used category gets a flag for every one of its kPartialRows rows, with 0 for rows the room
    // does not give.
    for (int cat = 0; cat < kCategories; ++cat) {
        const bool used = std::any_of(s.partials.begin(), s.partials.end(),
                                      [cat](const PartialRow& r) { return r.cat == cat; });
        if (!used)
            continue;
        for (int r = 0; r < kPartialRows; ++r)
            b.zougen[flag(cat, r)] = CellValue::number(ticks[cat][r] ? 1 : 0);
        subkeisan(b, cat, ticks[cat]);
    }
    kakunou(p);
}

// Finish names shared by several rooms.
const QString kFloorWood = QStringLiteral("フローリング（複合）");
const QString kCushion = QStringLiteral("クッションフロア");
const QString kTileCarpet = QStringLiteral("タイルカーペット");
const QString kPorcelain = QStringLiteral("磁器質タイル");
const QString kCloth = QStringLiteral("ビニルクロス張り");
const QString kBoard95 = QStringLiteral("石膏ボード　９．５ｍｍ");
const QString kBoard125 = QStringLiteral("石膏ボード　１２．５ｍｍ");
const QString kRockwool = QStringLiteral("岩綿吸音板");
const QString kWoodBase = QStringLiteral("木製巾木");
const QString kSoftBase = QStringLiteral("ソフト巾木　Ｈ６０");
const QString kPvcMolding = QStringLiteral("塩ビ回縁");
const QString kWoodMolding = QStringLiteral("木製回縁");

// door has an empty floor and is reused by several rooms; fullDoor is 2.4 high and is used only in
// 廊下, whose H is also 2.4.
std::vector<SampleRoom> sampleRooms() {
    const Opening door{QStringLiteral("WD-1"), "0.8", "2.0", "", "1"};
    const Opening fullDoor{QStringLiteral("WD-2"), "0.8", "2.4", "", "1"};
    std::vector<SampleRoom> rooms;
    // One room a paragraph, read as a table.
    // clang-format off

    rooms.push_back({.name = QStringLiteral("ＬＤＫ"), .W = "5.4", .D = "4.5", .H = "2.4", .K = "",
                     .W1 = "1.8", .D1 = "0.9",
                     .openings = {door, {QStringLiteral("AW-1"), "1.69", "1.8", "0.45", "1"},
                                  {QStringLiteral("AW-2"), "2.6", "2.0", "", "1"}},
                     .finishes = {std::vector{kFloorWood}, {}, {kBoard125, kCloth},
                                  {kBoard95, kCloth}, {kWoodBase}, {kPvcMolding}},
                     .partials = {{0, 0, "2.4", "0.9", false, {kCushion}}},
                     .remarks = {QStringLiteral("キッチン前はクッションフロア"),
                                 QStringLiteral("床暖房範囲、別途"), QString()}});
    // 付室１ of 1.8 × 0.6, and no remark beyond the first.
    rooms.push_back({.name = QStringLiteral("洋室１"), .W = "3.6", .D = "2.7", .H = "2.4", .K = "",
                     .W1 = "1.8", .D1 = "0.6",
                     .openings = {door, {QStringLiteral("AW-3"), "1.69", "1.1", "0.9", "1"}},
                     .finishes = {std::vector{kFloorWood}, {}, {kBoard125, kCloth},
                                  {kBoard95, kCloth}, {kWoodBase}, {kPvcMolding}},
                     .remarks = {QStringLiteral("付室１はクローゼット"), QString(), QString()}});
    // count "2" enters 洋室２ as two rooms of the same shape.
    rooms.push_back({.name = QStringLiteral("洋室２"), .W = "3.6", .D = "3.15", .H = "2.4", .K = "",
                     .openings = {door, {QStringLiteral("AW-3"), "1.69", "1.1", "0.9", "1"}},
                     .count = "2",
                     .finishes = {std::vector{kFloorWood}, {}, {kBoard125, kCloth},
                                  {kBoard95, kCloth}, {kWoodBase}, {kPvcMolding}},
                     .remarks = {QStringLiteral("同形２室（子供室）"), QString(), QString()}});
    rooms.push_back({.name = QStringLiteral("和室"), .W = "3.64", .D = "3.64", .H = "2.4", .K = "",
                     .W1 = "1.82", .D1 = "0.91",
                     .openings = {{QStringLiteral("襖"), "1.74", "1.8", "", "1"},
                                  {QStringLiteral("AW-4"), "1.69", "1.8", "0.45", "1"}},
                     .finishes = {std::vector{QStringLiteral("畳")}, {}, {QStringLiteral("繊維壁")},
                                  {QStringLiteral("杉板張り")}, {QStringLiteral("畳寄せ")},
                                  {QStringLiteral("竿縁"), QStringLiteral("和室回縁（桧）")}},
                     .remarks = {QStringLiteral("押入：付室１"), QString(), QString()}});
    // This is the only room whose wainscot height has finishes in every category up to the ceiling
    // and none for baseboard or molding.
    rooms.push_back({.name = QStringLiteral("浴室"), .W = "1.6", .D = "1.2", .H = "2.2", .K = "1.2",
                     .openings = {{QStringLiteral("SD-1"), "0.75", "1.8", "0.15", "1"}},
                     .finishes = {std::vector{kPorcelain}, {kPorcelain}, {QStringLiteral("バスリブ")},
                                  {QStringLiteral("バスリブ")}, {}, {}},
                     .remarks = {QStringLiteral("在来工法、防水別途"), QString(), QString()}});
    rooms.push_back({.name = QStringLiteral("トイレ"), .W = "0.8", .D = "1.6", .H = "2.3", .K = "0.9",
                     .openings = {door},
                     .finishes = {std::vector{kCushion}, {QStringLiteral("腰壁パネル（化粧板）")},
                                  {kBoard125, kCloth}, {kBoard95, kCloth}, {kSoftBase}, {kPvcMolding}}});
    rooms.push_back({.name = QStringLiteral("洗面所"), .W = "1.7", .D = "1.7", .H = "2.4", .K = "",
                     .openings = {door, door},
                     .finishes = {std::vector{kCushion}, {}, {kBoard125, kCloth},
                                  {kBoard95, kCloth}, {kSoftBase}, {kPvcMolding}}});
    // Five WD-1 doors in one opening row, and a -1.5 correction in category 2.
    rooms.push_back({.name = QStringLiteral("廊下"), .W = "1.0", .D = "6.3", .H = "2.4", .K = "",
                     .openings = {{QStringLiteral("WD-1"), "0.8", "2.0", "", "5"}, fullDoor},
                     .corrections = {"", "", "-1.5", "", "", ""},
                     .finishes = {std::vector{kFloorWood}, {}, {kBoard125, kCloth},
                                  {kBoard95, kCloth}, {kWoodBase}, {kPvcMolding}},
                     .remarks = {QStringLiteral("壁補正：ＰＳ部分を除く"), QString(), QString()}});
    // Three partial rows in categories 0, 2 and 4; only the category 2 row is ticked, and the
    // category 4 row has no width, as a length row needs none.
    rooms.push_back({.name = QStringLiteral("＊事務室"), .W = "9.0", .D = "7.2", .H = "2.7", .K = "",
                     .openings = {{QStringLiteral("SD-2"), "0.9", "2.1", "", "2"},
                                  {QStringLiteral("AW-5"), "1.8", "1.5", "0.9", "4"}},
                     .finishes = {std::vector{kTileCarpet, QStringLiteral("フリーアクセスフロア")},
                                  {}, {kBoard125, QStringLiteral("ＡＥＰ塗装")}, {kRockwool},
                                  {kSoftBase}, {}},
                     .partials = {{0, 0, "3.6", "2.4", false, {kPorcelain}},
                                  {2, 0, "1.2", "2.7", true, {QStringLiteral("不燃化粧板")}},
                                  {4, 0, "", "12.5", false, {QStringLiteral("ステンレス巾木")}}},
                     .remarks = {QStringLiteral("ＯＡフロア　Ｈ＝１００"),
                                 QStringLiteral("入口床：磁器質タイル、柱型化粧板"), QString()}});
    // lower is 2.4 under an H of 3.0.
    rooms.push_back({.name = QStringLiteral("＊会議室"), .W = "3.0", .D = "4.0", .H = "3.0", .K = "",
                     .lower = "2.4",
                     .openings = {{QStringLiteral("SD-3"), "0.9", "2.1", "", "1"}},
                     .finishes = {std::vector{kTileCarpet}, {}, {kBoard125, kCloth},
                                  {kBoard95, kCloth}, {kSoftBase}, {kWoodMolding}},
                     .remarks = {QStringLiteral("勾配天井"), QString(), QString()}});
    // This name starts with an ASCII '*', where the other names use the full-width '＊'.
    rooms.push_back({.name = QStringLiteral("*給湯室"), .W = "2.0", .D = "1.8", .H = "2.4", .K = "",
                     .openings = {{QStringLiteral("SD-4"), "0.8", "2.0", "", "1"}},
                     .finishes = {std::vector{QStringLiteral("長尺塩ビシート")}, {},
                                  {QStringLiteral("化粧ケイカル板")}, {QStringLiteral("化粧石膏ボード")},
                                  {kSoftBase}, {}}});
    // Corrections in four categories together with a count of "3".
    rooms.push_back({.name = QStringLiteral("＊倉庫"), .W = "2.7", .D = "3.6", .H = "2.7", .K = "",
                     .openings = {{QStringLiteral("SD-5"), "0.9", "2.7", "", "1"}},
                     .corrections = {"-0.5", "", "-2.16", "-0.5", "-0.6", ""},
                     .count = "3",
                     .finishes = {std::vector{QStringLiteral("塗床（エポキシ）")}, {},
                                  {QStringLiteral("ＥＰ塗装")}, {kRockwool}, {kSoftBase}, {}},
                     .remarks = {QStringLiteral("柱型部分を補正で控除"), QStringLiteral("同形３室"),
                                 QString()}});
    // clang-format on
    return rooms;
}

} // namespace

// The rooms fill indices 0 to 11 in order; only the job part of the ProjectData is returned.
JobContents makeSampleProject() {
    ProjectData p;
    p.job.kouji = CellValue(QStringLiteral("ノルダ町共同住宅・事務所改修工事"));
    p.job.gappi = QStringLiteral("令和８年１２月１３日");
    const auto rooms = sampleRooms();
    for (int i = 0; i < int(rooms.size()); ++i)
        enterRoom(p, i, rooms[i]);
    return p.job;
}

// Every field of every room gets a value: the job name, room names and remarks contain commas,
// every fourth sunpou cell is a number and the rest are text, and zougen slot 30 alone is an empty
// CellValue.
JobContents makeFullProject() {
    JobContents p;
    p.kouji = CellValue(QStringLiteral("全室入力の試験工事,第２期"));
    p.gappi = QStringLiteral("２０２６年１２月１３日");
    for (int r = 0; r < kRooms; ++r) {
        p.situmei[r] = QStringLiteral("%1室,%2号")
                           .arg(r % 3 == 0 ? QStringLiteral("＊洋") : QStringLiteral("和"))
                           .arg(r + 1);
        RoomRecord& room = p.rooms[r];
        // Example: for r = 0 and i = 1, 1.25 + 0.37 - 3.1 gives -1.48, so negative quantities
        // occur; for i = 7 the (i % 7) term is 0 and the value is 3.84.
        for (int i = 0; i < kSuuryou; ++i)
            room.suuryou[i] = CellValue::number((r + 1) * 1.25 + i * 0.37 - (i % 7) * 3.1);
        for (int i = 0; i < kSunpou; ++i)
            room.sunpou[i] = i % 4 == 0 ? CellValue::number(i * 0.5)
                                        : CellValue(QString::number(2.5 + 0.05 * i, 'f', 2));
        for (int i = 0; i < kSiagemei; ++i)
            room.siagemei[i] =
                CellValue(QStringLiteral("仕上材%1（%2,%3）").arg(i).arg(r).arg(i % 3));
        for (int k = 0; k < kBikou; ++k)
            room.bikou[k] = QStringLiteral("備考%1、区画%2,別途").arg(k + 1).arg(r + 1);
        for (int i = 0; i < kZougen; ++i)
            room.zougen[i] = i == 30 ? CellValue() : CellValue::number((i + r) % 2);
    }
    return p;
}

// The job name goes out as a cell and the date as text, each followed by a line break; after that
// each room gives its name line and then its blocks, with a comma after every item.
QByteArray oldFormatJobFileBytes(const JobContents& p) {
    ItemWriter out;
    out.cell(p.kouji);
    out.lineBreak();
    out.text(p.gappi);
    out.lineBreak();
    for (int r = 0; r < kRooms; ++r) {
        out.text(p.situmei[r]);
        out.lineBreak();
        const RoomRecord& room = p.rooms[r];
        auto cells = [&](const auto& block, int n) {
            for (int i = 0; i < n; ++i) {
                out.cell(block[i]);
                out.comma();
            }
        };
        // Only the first kOldSuuryou, kOldSunpou, kOldSiagemei and kOldZougen cells of each block
        // are written, while every bikou line is written.
        cells(room.suuryou, kOldSuuryou);
        cells(room.sunpou, kOldSunpou);
        cells(room.siagemei, kOldSiagemei);
        for (const QString& line : room.bikou) {
            out.text(line);
            out.comma();
        }
        // No line break follows the last zougen cell, so the next room's name comes straight after
        // its comma.
        cells(room.zougen, kOldZougen);
    }
    return out.bytes();
}
