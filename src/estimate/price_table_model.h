#pragma once

#include "estimate.h"

#include <QAbstractTableModel>

#include <functional>

// An edit of one line of the price table, as the user asked for it: the model
// does not apply it, the writer of the price list does, and the model shows
// what the list then holds.
struct PriceEdit {
    enum class Field { Price, Unit, Remark };
    int category = 0;
    QString name;
    Field field = Field::Price;
    std::optional<qint64> price; // sen; nothing: the price taken away
    QString text;                // the unit or the remark
};

// The table of the price screen: every name of the tally of a project in a
// mode (as the priced bill lists them, in its order), with 区分 | 名称 | 数量 |
// 単位 | 単価 | 金額 | 備考; 単価, 単位 and 備考 editable. Rows can be limited
// to the names without a price and to one category. QtCore only.
class PriceTableModel : public QAbstractTableModel {
public:
    enum Column { Category, Name, Quantity, Unit, Price, Amount, Remark, ColumnCount };
    // True for a line without a price (an item data role of its own).
    static constexpr int UnpricedRole = Qt::UserRole + 1;
    // True for a line whose quantity or amount does not fit.
    static constexpr int OverflowRole = Qt::UserRole + 2;

    using EditRequest = std::function<bool(const PriceEdit&)>;

    explicit PriceTableModel(QObject* parent = nullptr);

    // Where the rows come from: the project's job and the price list, both
    // read only and kept by their owners. Call refresh() after either changes.
    void setSource(const JobContents* job, const PriceList* prices);
    void setMode(TallyMode mode);
    TallyMode mode() const { return m_mode; }
    // Only the lines without a price.
    void setUnpricedOnly(bool only);
    bool unpricedOnly() const { return m_unpricedOnly; }
    // Only one category (0..5); -1 for all.
    void setCategoryFilter(int category);
    int categoryFilter() const { return m_category; }
    // Where an edit goes; without one nothing is editable.
    void setEditRequest(EditRequest request) { m_request = std::move(request); }

    // Builds the estimate again and shows it: rows that stay keep their place
    // (and the view its current cell), rows that go or come are removed or
    // inserted where they stand.
    void refresh();

    // The whole estimate in the mode, whatever the filters show.
    const Estimate& estimate() const { return m_estimate; }
    // The line of a row.
    const EstimateLine& line(int row) const;
    // The row of a line, or -1 when it is not shown.
    int rowOf(int category, const QString& name) const;
    // Why the last edit of a price was refused (empty when it was not).
    QString lastError() const { return m_lastError; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A price as typed (full-width digits, digit-group commas, a sum; empty
    // takes the price away), a unit or a remark: handed to the edit request.
    // False, with lastError(), for a price that does not parse.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    struct Key {
        int category;
        QString name;
        bool operator==(const Key&) const = default;
    };
    QList<const EstimateLine*> shownLines() const;

    const JobContents* m_job = nullptr;
    const PriceList* m_prices = nullptr;
    TallyMode m_mode = TallyMode::All;
    bool m_unpricedOnly = false;
    int m_category = -1;
    EditRequest m_request;
    Estimate m_estimate;
    QList<EstimateLine> m_rows; // the lines shown
    QString m_lastError;
};

// 「全体」「＊部分」「＊部分以外」
QString tallyModeName(TallyMode mode);
