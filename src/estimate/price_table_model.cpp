/*
 * Shows the estimate lines as a table of category, name, quantity, unit, price, amount and remark.
 * refresh rebuilds the Estimate from the job, tally mode and price list and filters it by category
 * and by missing price. It then brings m_rows to the new lines by key where it can, through row
 * removals, insertions and one dataChanged, so a view keeps its selection; otherwise it resets.
 * setSource and setMode always empty the table first, while the two filters change rows in place.
 * setData does not touch m_rows: it turns an edit into a PriceEdit and hands it to m_request.
 */
#include "price_table_model.h"

#include "project/numbers.h"
#include "reports/tally.h"

#include <QSet>

using namespace money;

namespace {

// Joins category and name around the unit-separator character into one string key, used in the set
// comparisons in refresh.
QString keyOf(int category, const QString& name) {
    return QString::number(category) + QChar(0x1F) + name;
}
QString keyOf(const EstimateLine& line) { return keyOf(line.category, line.name); }

const QString kOverflow = QStringLiteral("桁あふれ");

} // namespace

QString tallyModeName(TallyMode mode) {
    switch (mode) {
    case TallyMode::All:
        return QStringLiteral("全体");
    case TallyMode::Marked:
        return QStringLiteral("＊部分");
    case TallyMode::Unmarked:
        return QStringLiteral("＊部分以外");
    }
    return {};
}

PriceTableModel::PriceTableModel(QObject* parent) : QAbstractTableModel(parent) {}

// Only the pointers are kept, and refresh reads through them on every call. A null job gives an
// empty table.
void PriceTableModel::setSource(const JobContents* job, const PriceList* prices) {
    m_job = job;
    m_prices = prices;
    // Emptying first leaves refresh no old rows to match, so every line of the new source is
    // inserted.
    beginResetModel();
    m_rows.clear();
    endResetModel();
    refresh();
}

void PriceTableModel::setMode(TallyMode mode) {
    if (mode == m_mode)
        return;
    m_mode = mode;
    beginResetModel();
    m_rows.clear();
    endResetModel();
    refresh();
}

// Filters change without a reset, so rows that stay shown keep their place in the view.
void PriceTableModel::setUnpricedOnly(bool only) {
    if (only == m_unpricedOnly)
        return;
    m_unpricedOnly = only;
    refresh();
}

void PriceTableModel::setCategoryFilter(int category) {
    if (category == m_category)
        return;
    m_category = category;
    refresh();
}

QList<const EstimateLine*> PriceTableModel::shownLines() const {
    QList<const EstimateLine*> out;
    for (const EstimateGroup& g : m_estimate.groups) {
        if (m_category >= 0 && g.category != m_category)
            continue;
        for (const EstimateLine& line : g.lines)
            if (!m_unpricedOnly || !line.price)
                out << &line;
    }
    return out;
}

void PriceTableModel::refresh() {
    // Used when m_prices is null, so buildEstimate always receives a list.
    static const PriceList kNoPrices;
    m_estimate =
        m_job ? buildEstimate(*m_job, m_mode, m_prices ? *m_prices : kNoPrices) : Estimate{};
    const QList<const EstimateLine*> shown = shownLines();
    QStringList newKeys, oldKeys;
    for (const EstimateLine* line : shown)
        newKeys << keyOf(*line);
    for (const EstimateLine& line : std::as_const(m_rows))
        oldKeys << keyOf(line);
    const QSet<QString> newSet(newKeys.begin(), newKeys.end());
    const QSet<QString> oldSet(oldKeys.begin(), oldKeys.end());
    QStringList oldKept, newKept;
    for (const QString& k : std::as_const(oldKeys))
        if (newSet.contains(k))
            oldKept << k;
    for (const QString& k : std::as_const(newKeys))
        if (oldSet.contains(k))
            newKept << k;
    // Updating in place needs the keys found in both lists to keep their relative order, and no
    // key may appear twice in either list. Example: old A B C and new A C D both keep A C, so B is
    // removed and D is inserted. Old A B and new B A force a reset.
    if (oldKept != newKept || oldSet.size() != oldKeys.size() || newSet.size() != newKeys.size()) {
        // Not the same rows in the same order with some gone or come: anew.
        beginResetModel();
        m_rows.clear();
        for (const EstimateLine* line : shown)
            m_rows << *line;
        endResetModel();
        return;
    }
    // The rows that went, last first, in runs.
    for (int row = int(m_rows.size()) - 1; row >= 0;) {
        if (newSet.contains(keyOf(m_rows[row]))) {
            --row;
            continue;
        }
        int first = row;
        while (first > 0 && !newSet.contains(keyOf(m_rows[first - 1])))
            --first;
        beginRemoveRows({}, first, row);
        m_rows.remove(first, row - first + 1);
        endRemoveRows();
        row = first - 1;
    }
    // The rows that came, where they stand; the others take their new figures.
    for (int row = 0; row < shown.size(); ++row) {
        if (row < m_rows.size() && keyOf(m_rows[row]) == newKeys[row]) {
            m_rows[row] = *shown[row];
            continue;
        }
        beginInsertRows({}, row, row);
        m_rows.insert(row, *shown[row]);
        endInsertRows();
    }
    // Any kept row may have new quantities, prices or amounts, so the whole table is marked as
    // changed.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, ColumnCount - 1));
}

const EstimateLine& PriceTableModel::line(int row) const { return m_rows.at(row); }

int PriceTableModel::rowOf(int category, const QString& name) const {
    for (int row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].category == category && m_rows[row].name == name)
            return row;
    return -1;
}

int PriceTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PriceTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PriceTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const EstimateLine& line = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (index.column()) {
        case Category:
            return tally::categoryName(line.category);
        case Name:
            return line.name;
        case Quantity:
            // A quantity that does not fit in hundredths shows the overflow text instead of a
            // number.
            return line.quantityHundredths ? numbers::format(line.quantity) : kOverflow;
        case Unit:
            return line.unit;
        case Price:
            // Shown with two decimals throughout when a price has sen, so that the
            // points line up as on the printed bill; edited as typed.
            return line.price ? formatPrice(*line.price,
                                            role == Qt::DisplayRole && pricesWithSen(m_estimate))
                              : QString();
        case Amount:
            if (line.amount)
                return formatYen(*line.amount);
            // The overflow text appears only on a priced line; an unpriced line stays blank.
            return line.price && line.overflow ? kOverflow : QString();
        case Remark:
            return line.remark;
        }
        return {};
    case Qt::ToolTipRole:
        if (index.column() == Name || index.column() == Remark)
            return index.column() == Name ? line.name : line.remark;
        if (index.column() == Price && !line.price)
            return QStringLiteral("単価未設定");
        if (index.column() == Amount && line.overflow)
            return QStringLiteral("金額が桁あふれしています");
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() == Quantity || index.column() == Price || index.column() == Amount)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        if (index.column() == Unit || index.column() == Category)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    case UnpricedRole:
        return !line.price.has_value();
    case OverflowRole:
        return line.overflow;
    default:
        return {};
    }
}

QVariant PriceTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    static const char16_t* const kHeads[] = {u"区分", u"名称", u"数量", u"単位",
                                             u"単価", u"金額", u"備考"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf16(kHeads[section]) : QString();
}

Qt::ItemFlags PriceTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int c = index.column();
    // Without a request handler no cell is editable; with one, only unit, price and remark are.
    if (m_request && (c == Unit || c == Price || c == Remark))
        f |= Qt::ItemIsEditable;
    return f;
}

bool PriceTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Cleared on every call, so m_lastError only describes the latest refusal.
    m_lastError.clear();
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_rows.size() || !m_request)
        return false;
    const EstimateLine& line = m_rows[index.row()];
    const QString typed = value.toString();
    PriceEdit edit{line.category, line.name, PriceEdit::Field::Price, std::nullopt, {}};
    switch (index.column()) {
    case Price: {
        const QString text = typed.trimmed();
        // An emptied price cell leaves edit.price empty, so clearing the cell is passed on as no
        // price.
        if (!text.isEmpty()) {
            const ParsedPrice parsed = parsePrice(text);
            if (!parsed.ok) {
                m_lastError =
                    QStringLiteral("単価「%1」は入力できません：%2").arg(text, parsed.error);
                return false;
            }
            edit.price = parsed.sen;
        }
        // An unchanged value is accepted without calling m_request.
        if (edit.price == line.price)
            return true;
        break;
    }
    case Unit:
        edit.field = PriceEdit::Field::Unit;
        edit.text = typed.trimmed();
        if (edit.text == line.unit)
            return true;
        break;
    case Remark:
        edit.field = PriceEdit::Field::Remark;
        edit.text = typed.trimmed();
        if (edit.text == line.remark)
            return true;
        break;
    default:
        return false;
    }
    // The result is whatever m_request returns; m_rows is left as it is.
    return m_request(edit);
}
