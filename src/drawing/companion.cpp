/*
 * Reads and writes a JSON file kept beside the job file, with the same base name and the extension
 * .nrdm. It holds the drawing path relative to the job's folder, the page, the unit, per-page
 * scales and measurements, each with the room sheet boxes its value was put into. Reading checks
 * every field: helpers throw Bad, and readCompanion turns that into Damaged with the reason,
 * leaving the caller's Companion as it was. A static registry keyed by ProjectData address holds
 * each project's open companion, and saveCompanion writes it only once it is loaded. boxCaption
 * and isStale relate targets to the sheet boxes.
 */
#include "companion.h"

#include "project/numbers.h"
#include "project/project_data.h"
#include "project/room_layout.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cmath>
#include <map>

namespace drawing {
namespace {

// The order must match Tool, since writing indexes this array by int(m.tool) and reading turns the
// position found back into a Tool.
const char* const kToolNames[] = {"select", "length", "rect", "polyline", "area", "calibrate"};
// readCompanion refuses any other format value. A missing value reads as 0 and is refused too.
constexpr int kFormat = 1;

QJsonObject scaleJson(const Scale& s) {
    return {{QStringLiteral("mmPerUnit"), s.mmPerUnit},
            {QStringLiteral("ratio"), s.ratio},
            {QStringLiteral("calibrated"), s.calibrated}};
}

// NaN and infinities are refused. With positive set, zero and negative numbers are too. On failure
// *out is left as it was.
bool finite(const QJsonValue& v, double* out, bool positive = false) {
    if (!v.isDouble() || !std::isfinite(v.toDouble()) || (positive && !(v.toDouble() > 0)))
        return false;
    *out = v.toDouble();
    return true;
}

bool readScale(const QJsonValue& v, Scale& s) {
    const QJsonObject o = v.toObject();
    // calibrated is assigned only once every other field has passed, through the comma expression.
    // mmPerUnit may already have been written when ratio fails, but callers then throw and the
    // Scale is not kept.
    return v.isObject() && finite(o.value(QStringLiteral("mmPerUnit")), &s.mmPerUnit, true) &&
           finite(o.value(QStringLiteral("ratio")), &s.ratio) &&
           o.value(QStringLiteral("calibrated")).isBool() &&
           (s.calibrated = o.value(QStringLiteral("calibrated")).toBool(), true);
}

struct Bad {
    QString why;
};

int readInt(const QJsonObject& o, const char* key, int lo, int hi) {
    const QJsonValue v = o.value(QLatin1String(key));
    // A missing or non-number value falls back to -1e300, which fails the range test. Fractions
    // are refused too: 2.5 is not equal to floor(2.5).
    const double d = v.toDouble(-1e300);
    if (!v.isDouble() || d != std::floor(d) || d < lo || d > hi)
        throw Bad{QStringLiteral("「%1」が範囲外です").arg(QLatin1String(key))};
    return int(d);
}

Measurement readMeasurement(const QJsonObject& o) {
    Measurement m;
    const QString tool = o.value(QStringLiteral("tool")).toString();
    int t = 0;
    // Stops at the first matching name. t == 6 means no name matched, and "select" is refused
    // because it is not a measurement.
    while (t < 6 && tool != QLatin1String(kToolNames[t]))
        ++t;
    if (t == 6 || t == int(Tool::Select))
        throw Bad{QStringLiteral("測定の種類「%1」が分かりません").arg(tool)};
    m.tool = Tool(t);
    m.page = readInt(o, "page", 0, 100000);
    const QJsonArray pts = o.value(QStringLiteral("points")).toArray();
    // A measurement must have between 1 and 100000 points, each an array of exactly two finite
    // numbers.
    if (pts.isEmpty() || pts.size() > 100000)
        throw Bad{QStringLiteral("測定の点がありません")};
    for (const QJsonValue& p : pts) {
        const QJsonArray xy = p.toArray();
        double x, y;
        if (xy.size() != 2 || !finite(xy[0], &x) || !finite(xy[1], &y))
            throw Bad{QStringLiteral("測定の点が数値ではありません")};
        m.points << QPointF(x, y);
    }
    if (!readScale(o.value(QStringLiteral("scale")), m.scale))
        throw Bad{QStringLiteral("測定の縮尺が読めません")};
    // A missing targets array reads as empty, so a measurement with no targets is accepted.
    for (const QJsonValue& tv : o.value(QStringLiteral("targets")).toArray()) {
        const QJsonObject to = tv.toObject();
        Target target;
        // The ranges keep room and box usable as indices into the job's rooms and the sheet's
        // boxes.
        target.room = readInt(to, "room", 0, layout::kRooms - 1);
        target.box = readInt(to, "box", 0, layout::kSheetBoxes - 1);
        if (!finite(to.value(QStringLiteral("value")), &target.value))
            throw Bad{QStringLiteral("入力値が数値ではありません")};
        m.targets << target;
    }
    return m;
}

std::map<const ProjectData*, OpenCompanion>& registry() {
    // Entries stay until forgetCompanion erases them, so a project must call it before its
    // ProjectData goes away, or a later object at the same address would find the old entry.
    static std::map<const ProjectData*, OpenCompanion> r;
    return r;
}

} // namespace

bool Measurement::operator==(const Measurement& o) const {
    return tool == o.tool && page == o.page && points == o.points &&
           scale.mmPerUnit == o.scale.mmPerUnit && scale.ratio == o.scale.ratio &&
           scale.calibrated == o.scale.calibrated && targets == o.targets;
}

bool Companion::operator==(const Companion& o) const {
    // Scale is compared field by field, here and above. The key sets are checked first, so value()
    // below always finds a scale.
    if (drawingPath != o.drawingPath || page != o.page || unit != o.unit ||
        measurements != o.measurements || scales.keys() != o.scales.keys())
        return false;
    for (auto it = scales.begin(); it != scales.end(); ++it) {
        const Scale& b = o.scales.value(it.key());
        if (it->mmPerUnit != b.mmPerUnit || it->ratio != b.ratio || it->calibrated != b.calibrated)
            return false;
    }
    return true;
}

QString companionPath(const QString& jobPath) {
    const QFileInfo info(jobPath);
    // completeBaseName drops only the last suffix: "a.b.job" gives "a.b.nrdm" in the same folder.
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".nrdm"));
}

bool writeCompanion(const QString& jobPath, const Companion& c, QString* error) {
    const QDir jobDir = QFileInfo(jobPath).absoluteDir();
    // The drawing is written relative to the job's folder, so moving both together keeps the link.
    // readCompanion resolves it against the same folder.
    QJsonObject root{{QStringLiteral("format"), kFormat},
                     {QStringLiteral("drawing"),
                      c.drawingPath.isEmpty() ? QString() : jobDir.relativeFilePath(c.drawingPath)},
                     {QStringLiteral("page"), c.page},
                     {QStringLiteral("unit"),
                      c.unit == Unit::Metre ? QStringLiteral("m") : QStringLiteral("mm")}};
    QJsonArray scales;
    for (auto it = c.scales.begin(); it != c.scales.end(); ++it) {
        // Scales that are not set are left out of the file, so reading them back gives no entry
        // for that page.
        if (!it->isSet())
            continue;
        QJsonObject s = scaleJson(*it);
        s.insert(QStringLiteral("page"), it.key());
        scales << s;
    }
    root.insert(QStringLiteral("scales"), scales);
    QJsonArray ms;
    for (const Measurement& m : c.measurements) {
        QJsonArray pts, targets;
        for (const QPointF& p : m.points)
            pts << QJsonArray{p.x(), p.y()};
        for (const Target& t : m.targets)
            targets << QJsonObject{{QStringLiteral("room"), t.room},
                                   {QStringLiteral("box"), t.box},
                                   {QStringLiteral("value"), t.value}};
        ms << QJsonObject{{QStringLiteral("tool"), QLatin1String(kToolNames[int(m.tool)])},
                          {QStringLiteral("page"), m.page},
                          {QStringLiteral("points"), pts},
                          {QStringLiteral("scale"), scaleJson(m.scale)},
                          {QStringLiteral("targets"), targets}};
    }
    root.insert(QStringLiteral("measurements"), ms);

    const QString path = companionPath(jobPath);
    // QSaveFile replaces the file only on commit, so a failed write leaves the previous companion
    // as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(root).toJson(QJsonDocument::Indented)) < 0 || !file.commit()) {
        if (error)
            *error =
                QStringLiteral("%1（%2）").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}

ReadStatus readCompanion(const QString& jobPath, Companion& c, QString* error) {
    const QString path = companionPath(jobPath);
    QFile file(path);
    // Missing is kept apart from Damaged, so a job without a companion reads as nothing to load
    // rather than an error.
    if (!QFileInfo(path).exists())
        return ReadStatus::Missing;
    auto damaged = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("%1：%2").arg(QDir::toNativeSeparators(path), why);
        return ReadStatus::Damaged;
    };
    // Anything that is not a plain file, or is over 64 MiB, is refused before it is opened. The
    // read below never takes more than that either.
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() > 64 * 1024 * 1024)
        return damaged(QStringLiteral("図面の測定ファイルではありません"));
    if (!file.open(QIODevice::ReadOnly))
        return damaged(file.errorString());
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.read(64 * 1024 * 1024), &parseError);
    if (!doc.isObject())
        return damaged(QStringLiteral("JSON として読めません（%1）").arg(parseError.errorString()));
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("format")).toInt() != kFormat)
        return damaged(QStringLiteral("形式が違います"));
    // Everything is read into a local Companion, which is moved into c only after every check
    // passes.
    Companion out;
    try {
        const QString drawing = root.value(QStringLiteral("drawing")).toString();
        if (!drawing.isEmpty())
            out.drawingPath = QDir::cleanPath(QFileInfo(jobPath).absoluteDir().filePath(drawing));
        out.page = readInt(root, "page", 0, 100000);
        const QString unit = root.value(QStringLiteral("unit")).toString();
        if (unit != QLatin1String("m") && unit != QLatin1String("mm"))
            throw Bad{QStringLiteral("単位「%1」が分かりません").arg(unit)};
        out.unit = unit == QLatin1String("m") ? Unit::Metre : Unit::Millimetre;
        for (const QJsonValue& v : root.value(QStringLiteral("scales")).toArray()) {
            Scale s;
            if (!readScale(v, s))
                throw Bad{QStringLiteral("縮尺が読めません")};
            out.scales.insert(readInt(v.toObject(), "page", 0, 100000), s);
        }
        for (const QJsonValue& v : root.value(QStringLiteral("measurements")).toArray())
            out.measurements << readMeasurement(v.toObject());
    } catch (const Bad& bad) {
        return damaged(bad.why);
    }
    c = std::move(out);
    return ReadStatus::Ok;
}

// operator[] makes an empty entry for a project not yet seen, so callers always get one.
OpenCompanion& openCompanion(const ProjectData* project) { return registry()[project]; }

void forgetCompanion(const ProjectData* project) { registry().erase(project); }

bool saveCompanion(const QString& jobPath, const ProjectData& project, QString* error) {
    auto it = registry().find(&project);
    // Nothing is written until the companion is loaded, and that counts as success. The remembered
    // jobPath changes only after a successful write.
    if (it == registry().end() || !it->second.loaded)
        return true;
    if (!writeCompanion(jobPath, it->second.data, error))
        return false;
    it->second.jobPath = jobPath;
    return true;
}

QString boxCaption(int box) {
    using namespace layout;
    static const char* const shape[] = {"間口",       "奥行",       "天井高",     "腰高",
                                        "付室１間口", "付室１奥行", "付室２間口", "付室２奥行"};
    static const char* const opening[] = {"記号", "幅", "高", "床高", "箇所数"};
    static const char* const cats[] = {"床", "腰壁", "壁", "天井", "巾木", "回縁"};
    // The eight shape and sub-room boxes are taken by index. A box in no range gives an empty
    // caption.
    if (box >= 0 && box < 8)
        return QString::fromUtf8(shape[box]);
    if (box >= openingField(1, 0) && box <= openingField(kOpeningRows, kOpeningCount)) {
        const int j = (box - 3) / 5, f = (box - 3) % 5;
        return QStringLiteral("開口%1 %2").arg(j).arg(QString::fromUtf8(opening[f]));
    }
    if (box >= correction(0) && box < correction(kCategories))
        return QStringLiteral("補正(%1)").arg(QString::fromUtf8(cats[box - correction(0)]));
    if (box == kRoomCount)
        return QStringLiteral("同形室数");
    if (box == kLowerCeilingField)
        return QStringLiteral("低い方の天井高");
    return QString();
}

bool isStale(const Measurement& m, const ProjectData& p) {
    for (const Target& t : m.targets) {
        const auto& sunpou =
            t.room == p.currentRoom ? p.roomBuffer.sunpou : p.job.rooms[t.room].sunpou;
        // The sheet shows and keeps two decimals: a value within that is the same.
        if (std::abs(numbers::value(sunpou[boxField(t.box)]) - t.value) > 0.005 + 1e-9)
            return true;
    }
    return false;
}

// The lower ceiling box reads and writes the kSub1Depth field, and every other box is its own
// field.
int boxField(int box) { return box == layout::kLowerCeilingField ? layout::kSub1Depth : box; }

} // namespace drawing
