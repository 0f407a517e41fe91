/*
 * Shows the priced tally of the project's job in a table and lets the user set prices, units and
 * remarks, the mode, the rounding and the tax rate. Table edits go through the model's edit
 * request into the PriceBook. The book's changed signal runs showBook, which rebuilds the model
 * and refills every field from the book, so the screen shows what the book holds rather than what
 * was typed. PriceDelegate checks a typed price on Enter or Tab and commits it at once, and
 * priceEntered then moves to the next line's price. Closing the screen, or a change of job while
 * the book has unsaved changes, asks through Prompts how to settle them.
 */
#include "price_screen.h"

#include "project/job_lock.h"
#include "reports/tally.h"
#include "widgets/entry_rules.h"
#include "widgets/fit.h"
#include "widgets/fonts.h"
#include "widgets/keys.h"
#include "widgets/palette.h"
#include "widgets/prompts.h"
#include "widgets/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>

using namespace colour;
using money::Rounding;

namespace {

// Also shown in the totals in place of an overflowing sum; the delegate paints any cell whose text
// equals this string in red, so the two must match exactly.
const QString kCaption = QStringLiteral("単価の設定");
const QString kFilter = QStringLiteral("単価表(*.csv)");
const QString kOverflow = QStringLiteral("桁あふれ");

// A combo item's index is its position in these arrays: the activated handlers clamp to 0..2, one
// per entry, and showBook maps back with std::find.
const TallyMode kModes[] = {TallyMode::All, TallyMode::Marked, TallyMode::Unmarked};
const Rounding kRoundings[] = {Rounding::Down, Rounding::HalfUp, Rounding::Up};

// Paths in messages and labels use the platform's separators.
QString nativePath(const QString& path) { return QDir::toNativeSeparators(path); }

} // namespace

// The editors of the table: the price with the number-box rules; a price that
// does not parse keeps its editor, and the screen says why.
class PriceDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Called with a reason to show it in the error label, or with an empty string to clear it.
    std::function<void(const QString& reason)> refused;
    // Enter took a price, a unit or a remark: the line and the row it stood in.
    std::function<void(int category, const QString& name, int column, int rowBefore)> entered;

    // The row and column are kept on the editor because eventFilter only gets the QLineEdit and
    // needs them to find the line and the column being entered.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        edit->setProperty("row", index.row());
        edit->setProperty("column", index.column());
        switch (index.column()) {
        case PriceTableModel::Price:
            edit->setObjectName(QStringLiteral("txtTanka"));
            makeNumberField(edit);
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            break;
        case PriceTableModel::Unit:
            edit->setObjectName(QStringLiteral("txtTani"));
            edit->setAlignment(Qt::AlignCenter);
            break;
        default:
            edit->setObjectName(QStringLiteral("txtBikou"));
            break;
        }
        return edit;
    }

    // The raw text goes to the model, which parses a price itself; success clears the error label.
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        // Assumes the delegate is only set on a view whose model is a PriceTableModel.
        auto* m = static_cast<PriceTableModel*>(model);
        const QString text = static_cast<QLineEdit*>(editor)->text();
        if (m->setData(index, text, Qt::EditRole))
            refused(QString());
        else if (!m->lastError().isEmpty())
            refused(m->lastError()); // left by a click elsewhere: said, not kept
    }

    // What a cell draws, for checks.
    fit::Shown drawn(const QModelIndex& index, const QStyleOptionViewItem& base) const {
        // Runs the same initStyleOption the painter uses, so the font and text returned are what
        // the cell draws; the flag is true when the full model text is drawn, or there is none.
        QStyleOptionViewItem option = base;
        initStyleOption(&option, index);
        return {option.font, option.text,
                option.text == index.data().toString() || index.data().toString().isEmpty()};
    }

protected:
    // The view calls this for every cell it paints, so it must stay cheap and must not change the
    // model.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // A name without a price is flagged where its price belongs.
        if (index.column() == PriceTableModel::Price &&
            index.data(PriceTableModel::UnpricedRole).toBool())
            option->backgroundBrush = kLightOrange;
        // The overflow check comes before fitting because fitting may change the text.
        if (option->text == kOverflow)
            option->palette.setColor(QPalette::Text, kRed);
        // Every figure whole, drawn narrower and smaller where it must be; a
        // name or remark cut with "…" (the whole text is the tooltip).
        const double width = option->rect.width() - 8;
        // An empty cell, or one too narrow after the 8-pixel margin, is left as the base style
        // made it.
        if (option->text.isEmpty() || width <= 0)
            return;
        // fit::shown picks a font and a possibly shortened text that fit the width; for names and
        // remarks that result is drawn as is.
        const fit::Shown s = fit::shown(option->text, option->font, width);
        option->font = s.font;
        option->text = s.text;
        const int c = index.column();
        const bool figure = c == PriceTableModel::Quantity || c == PriceTableModel::Price ||
                            c == PriceTableModel::Amount;
        // A figure must not be cut, so the full text comes back and the font shrinks by quarter
        // points, e.g. 11.25, 11.0, 10.75…, until it fits or reaches fit::kSmallestFigure, where
        // it stops even if still too wide.
        if (figure && !s.whole) {
            option->text = index.data().toString();
            QFont f = option->font;
            while (f.pointSizeF() > fit::kSmallestFigure &&
                   QFontMetricsF(f).horizontalAdvance(option->text) > width)
                f.setPointSizeF(f.pointSizeF() - 0.25);
            option->font = f;
        }
        // The metrics are set again so anything measuring with the option uses the final font, not
        // the one the base style set.
        option->fontMetrics = QFontMetrics(option->font);
    }

    // Only key presses in a line editor are looked at; everything else gets the base delegate's
    // handling.
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* edit = qobject_cast<QLineEdit*>(object);
        if (!edit || event->type() != QEvent::KeyPress)
            return QStyledItemDelegate::eventFilter(object, event);
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
        const int column = edit->property("column").toInt();
        // An empty price is let through (the model treats it as taking the price away); a price
        // that does not parse is checked here with the same parser so neither Enter nor Tab can
        // leave the cell.
        if ((enter || tab) && column == PriceTableModel::Price) {
            const QString text = edit->text().trimmed();
            if (!text.isEmpty()) {
                const money::ParsedPrice parsed = money::parsePrice(text);
                if (!parsed.ok) {
                    refused(
                        QStringLiteral("単価「%1」は入力できません：%2").arg(text, parsed.error));
                    QPalette pal = edit->palette();
                    pal.setColor(QPalette::Text, kRed);
                    edit->setPalette(pal);
                    // Returning true swallows the key, so the base delegate never commits or
                    // closes the editor.
                    return true; // the editor stays, with what was typed
                }
            }
        }
        // Tab with a valid price, and every other key, take Qt's normal path.
        if (!enter)
            return QStyledItemDelegate::eventFilter(object, event);
        // Enter takes the entry at once (Qt's own way waits for the event loop).
        auto* view = qobject_cast<QTableView*>(edit->parentWidget()->parentWidget());
        const int row = edit->property("row").toInt();
        const auto* model = view ? static_cast<const PriceTableModel*>(view->model()) : nullptr;
        // The row stored at creation can be past the end if rows went away while the editor was
        // open; then Qt's normal handling applies.
        if (!model || row >= model->rowCount())
            return QStyledItemDelegate::eventFilter(object, event);
        // Copied before the commit: line() returns a reference into the model's rows, and the
        // commit runs the edit request, the book's changed signal and a refresh that rebuilds
        // those rows.
        const EstimateLine line = model->line(row);
        // commitData is handled at once and reaches setModelData, and through it the book, before
        // this returns.
        emit commitData(edit);
        // A line that left the table with its price (単価未設定のみ) took its
        // editor with it.
        if (!edit->isHidden())
            emit closeEditor(edit, QAbstractItemDelegate::NoHint);
        // The line's category and name, not its row, tell the screen where it now stands; the old
        // row is the fallback when it left the table.
        if (entered)
            entered(line.category, line.name, column, row);
        return true;
    }
};

// Controls are placed in twips; the order matters because the model needs its source and edit
// request before the view and delegate use it, and showBook at the end fills everything from the
// book.
PriceScreen::PriceScreen(Project& project, PriceBook& book, Prompts& prompts)
    : Form(QStringLiteral("frmTanka"), kCaption, 9120, 8460, true, kLightGrey), m_project(project),
      m_data(project.data()), m_book(book), m_prompts(prompts) {
    const Look caption{{}, 0, kNavy, {}, Qt::AlignRight | Qt::AlignVCenter};
    addLabel(QStringLiteral("lblModeCaption"), QRect(120, 120, 600, 330), QStringLiteral("集計"),
             caption);
    m_mode = new QComboBox(client());
    m_mode->setObjectName(QStringLiteral("cboMode"));
    for (TallyMode mode : kModes)
        m_mode->addItem(tallyModeName(mode));
    place(m_mode, QRect(780, 120, 1560, 330));
    addLabel(QStringLiteral("lblKubunCaption"), QRect(2460, 120, 600, 330), QStringLiteral("区分"),
             caption);
    m_category = new QComboBox(client());
    m_category->setObjectName(QStringLiteral("cboKubun"));
    m_category->addItem(QStringLiteral("すべて"));
    for (int c = 0; c < layout::kCategories; ++c)
        m_category->addItem(tally::categoryName(c));
    place(m_category, QRect(3120, 120, 1200, 330));
    m_unpriced = addCheckBox(QStringLiteral("chkMisettei"), QRect(4560, 120, 2160, 330),
                             QStringLiteral("単価未設定のみ"));
    m_source = addLabel(QStringLiteral("lblTankahyo"), QRect(120, 540, 8880, 450), QString(),
                        {fonts::kPGothic, 9.75, kNavy, {}, Qt::AlignLeft | Qt::AlignVCenter, true});

    m_table = new QTableView(client());
    m_table->setObjectName(QStringLiteral("tblTanka"));
    // The model reads the book's list through this pointer, so the list must stay where the book
    // keeps it for the life of the screen.
    m_model.setSource(&m_data.job, &m_book.list());
    // Each field of the edit goes to its own setter on the book; the request reports success in
    // every case, and the table changes only when the book's changed signal runs showBook.
    m_model.setEditRequest([this](const PriceEdit& e) {
        switch (e.field) {
        case PriceEdit::Field::Price:
            m_book.setPrice(e.category, e.name, e.price);
            break;
        case PriceEdit::Field::Unit:
            m_book.setUnit(e.category, e.name, e.text);
            break;
        case PriceEdit::Field::Remark:
            m_book.setRemark(e.category, e.name, e.text);
            break;
        }
        return true;
    });
    m_table->setModel(&m_model);
    // Parented to the table, which owns and deletes it.
    m_delegate = new PriceDelegate(m_table);
    m_delegate->refused = [this](const QString& reason) { showError(reason); };
    // Only a price entry moves on to the next line; a unit or remark entry stays in its cell.
    m_delegate->entered = [this](int category, const QString& name, int column, int row) {
        if (column == PriceTableModel::Price)
            priceEntered(category, name, row);
    };
    m_table->setItemDelegate(m_delegate);
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing on a selected cell start an entry straight away.
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    m_table->setTextElideMode(Qt::ElideRight);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->setAlternatingRowColors(true);
    QHeaderView* header = m_table->horizontalHeader();
    header->setHighlightSections(false);
    // The name column takes the width left over; the others get fixed twip widths below.
    header->setSectionResizeMode(PriceTableModel::Name, QHeaderView::Stretch);
    place(m_table, QRect(120, 1050, 8880, 4800));
    const std::pair<int, int> widths[] = {
        {PriceTableModel::Category, 600}, {PriceTableModel::Quantity, 1260},
        {PriceTableModel::Unit, 540},     {PriceTableModel::Price, 1320},
        {PriceTableModel::Amount, 1500},  {PriceTableModel::Remark, 1080}};
    for (const auto& [column, width] : widths)
        m_table->setColumnWidth(column, twips::px(width));
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are fixed to a height worked from the font, so they stay even as the font changes.
    fitRows();
    watch(m_table);

    m_error = addLabel(QStringLiteral("lblError"), QRect(120, 5910, 8880, 480), QString(),
                       {fonts::kPGothic, 9.75, kRed, {}, Qt::AlignLeft | Qt::AlignVCenter, true});

    addLabel(QStringLiteral("lblHasuCaption"), QRect(120, 6480, 1080, 330),
             QStringLiteral("端数処理"), caption);
    m_rounding = new QComboBox(client());
    m_rounding->setObjectName(QStringLiteral("cboHasu"));
    for (Rounding r : kRoundings)
        m_rounding->addItem(money::roundingName(r));
    place(m_rounding, QRect(1260, 6480, 1440, 330));
    addLabel(QStringLiteral("lblZeiritsuCaption"), QRect(120, 6900, 1080, 330),
             QStringLiteral("消費税率"), caption);
    m_taxRate = addLineEdit(QStringLiteral("txtZeiritsu"), QRect(1260, 6900, 720, 330),
                            {fonts::kGothic, 11.25, {}, kWhite, Qt::AlignRight | Qt::AlignVCenter});
    makeNumberField(m_taxRate);
    addLabel(QStringLiteral("lblPercent"), QRect(2040, 6900, 300, 330), QStringLiteral("％"));
    m_misettei = addLabel(QStringLiteral("lblMisettei"), QRect(120, 7320, 3000, 300), QString(),
                          {fonts::kPGothic, 11.25, kRed});

    const Look figure{fonts::kGothic, 11.25, {}, kLightYellow, Qt::AlignRight | Qt::AlignVCenter};
    addLabel(QStringLiteral("lblGoukeiCaption"), QRect(4680, 6480, 1800, 300),
             QStringLiteral("合計"), caption);
    m_total =
        addLabel(QStringLiteral("lblGoukei"), QRect(6600, 6480, 2400, 300), QString(), figure);
    m_taxCaption =
        addLabel(QStringLiteral("lblZeiCaption"), QRect(4680, 6840, 1800, 300), QString(), caption);
    m_tax = addLabel(QStringLiteral("lblZei"), QRect(6600, 6840, 2400, 300), QString(), figure);
    addLabel(QStringLiteral("lblSougoukeiCaption"), QRect(4680, 7200, 1800, 300),
             QStringLiteral("総合計"), caption);
    m_grandTotal =
        addLabel(QStringLiteral("lblSougoukei"), QRect(6600, 7200, 2400, 300), QString(),
                 {fonts::kGothic, 11.25, kNavy, kLightYellow, Qt::AlignRight | Qt::AlignVCenter});

    m_saveJob = addButton(QStringLiteral("cmdTankaSave"), QRect(120, 7680, 2760, 375),
                          QStringLiteral("この工事の単価表として保存"));
    m_saveCommon = addButton(QStringLiteral("cmdTankaCommon"), QRect(2940, 7680, 2040, 375),
                             QStringLiteral("共通の単価表に保存"));
    auto* load = addButton(QStringLiteral("cmdYomikomi"), QRect(5040, 7680, 1260, 375),
                           QStringLiteral("読み込み…"));
    auto* save = addButton(QStringLiteral("cmdKakidasi"), QRect(6360, 7680, 1260, 375),
                           QStringLiteral("書き出し…"));
    auto* close = addButton(QStringLiteral("cmdTojiru"), QRect(7740, 7680, 1260, 375),
                            QStringLiteral("閉じる"));
    m_saveWhy = addLabel(QStringLiteral("lblHozonFuka"), QRect(120, 8100, 8880, 270), QString(),
                         {fonts::kPGothic, 9.75, kDarkRed});

    QMenu* edit = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    edit->setObjectName(QStringLiteral("mnuTankaEdit"));
    // Undo and redo work on the book's own undo stack.
    setUndoStack(&m_book.undoStack());
    undoAction()->setObjectName(QStringLiteral("mnuTankaUndo"));
    redoAction()->setObjectName(QStringLiteral("mnuTankaRedo"));
    edit->addAction(undoAction());
    edit->addAction(redoAction());

    connect(m_saveJob, &QPushButton::clicked, this, &PriceScreen::saveAsJobList);
    connect(m_saveCommon, &QPushButton::clicked, this, &PriceScreen::saveAsCommon);
    connect(load, &QPushButton::clicked, this, &PriceScreen::importList);
    connect(save, &QPushButton::clicked, this, &PriceScreen::exportList);
    connect(close, &QPushButton::clicked, this, &PriceScreen::requestClose);
    connect(this, &Form::closeBoxUsed, this, &PriceScreen::requestClose);

    // The mode is kept by the book; its changed signal then sets the model's mode and refreshes
    // it.
    connect(m_mode, &QComboBox::activated, this,
            [this](int i) { m_book.setMode(kModes[std::clamp(i, 0, 2)]); });
    // Item 0 is すべて and becomes -1 (all); item c+1 becomes category c. The category and unpriced
    // filters live only in the model and are not stored in the book.
    connect(m_category, &QComboBox::activated, this, [this](int i) {
        m_model.setCategoryFilter(i - 1);
        showTotals();
    });
    connect(m_unpriced, &QCheckBox::toggled, this, [this](bool on) {
        m_model.setUnpricedOnly(on);
        showTotals();
    });
    connect(m_rounding, &QComboBox::activated, this,
            [this](int i) { m_book.setRounding(kRoundings[std::clamp(i, 0, 2)]); });
    connect(m_taxRate, &QLineEdit::editingFinished, this, &PriceScreen::takeTaxRate);
    // A new keystroke in the box ends the refused state, so showBook may again replace the text
    // once the box is left.
    connect(m_taxRate, &QLineEdit::textEdited, this, [this] { m_rateRefused = false; });

    // What the book holds is what the screen shows, after every change.
    connect(&m_book, &PriceBook::changed, this, &PriceScreen::showBook);
    connect(&m_book, &PriceBook::sourceChanged, this, &PriceScreen::showSource);
    // The asterisk marks changes not yet saved.
    connect(&m_book, &PriceBook::modifiedChanged, this, [this](bool modified) {
        setWindowTitle(modified ? kCaption + QStringLiteral(" *") : kCaption);
    });
    // The book emits this after the job has changed, while it still holds changes for the previous
    // job.
    connect(&m_book, &PriceBook::unsavedChangesAtRisk, this, &PriceScreen::askBeforeJobChange);
    // The tally is built again only for a screen in sight (activate() does it
    // when it is shown): not for every entry of the room sheet.
    connect(&m_project, &Project::changed, this, [this](Project::Part part) {
        // Print and tally changes are skipped; other changes rebuild the estimate only while the
        // screen is visible.
        if (isVisible() && part != Project::Part::Print && part != Project::Part::Tally) {
            m_model.refresh();
            showTotals();
            showSource();
        }
    });
    // Fills the controls and source label before the first show.
    showBook();
    showSource();
}

PriceScreen::~PriceScreen() = default;

// Row height is the font's line height plus 90 twips; the minimum of 1 keeps a small font from
// being held up by the header's own minimum.
void PriceScreen::fitRows() {
    m_table->verticalHeader()->setMinimumSectionSize(1);
    m_table->verticalHeader()->setDefaultSectionSize(QFontMetrics(m_table->font()).height() +
                                                     twips::px(90));
}

bool PriceScreen::eventFilter(QObject* watched, QEvent* event) {
    // Called for the table's font changes, so rows follow a new font.
    if (watched == m_table && event->type() == QEvent::FontChange)
        fitRows();
    return Form::eventFilter(watched, event);
}

// Project changes were skipped while hidden, so everything is rebuilt here; a stale error is
// cleared and, when the view has no current cell, the first row's price becomes current.
void PriceScreen::activate() {
    fitRows();
    showBook();
    showSource();
    showError(QString());
    m_table->setFocus();
    if (m_model.rowCount() > 0 && !m_table->currentIndex().isValid())
        m_table->setCurrentIndex(m_model.index(0, PriceTableModel::Price));
}

void PriceScreen::showBook() {
    const PriceList& list = m_book.list();
    // The mode goes to the model before refresh so the estimate is built in the book's mode.
    m_model.setMode(m_book.mode());
    m_model.refresh();
    m_mode->setCurrentIndex(
        int(std::find(std::begin(kModes), std::end(kModes), m_book.mode()) - std::begin(kModes)));
    m_rounding->setCurrentIndex(
        int(std::find(std::begin(kRoundings), std::end(kRoundings), list.rounding) -
            std::begin(kRoundings)));
    // The rate as the list holds it (after an undo too), unless one is being
    // typed, or was refused, in the box.
    if (!m_taxRate->hasFocus() || (!m_taxRate->isModified() && !m_rateRefused)) {
        // Also cleared here so a later refusal starts fresh.
        m_rateRefused = false;
        m_taxRate->setText(money::rateText(list.taxRate));
    }
    // The tax caption is made from the list's rate.
    m_taxCaption->setText(taxLabel(list.taxRate));
    setWindowTitle(m_book.isModified() ? kCaption + QStringLiteral(" *") : kCaption);
    showTotals();
}

// Uses the model's whole estimate, not just the rows the filters show; an overflow replaces all
// three sums with kOverflow.
void PriceScreen::showTotals() {
    const Estimate& e = m_model.estimate();
    m_misettei->setText(QStringLiteral("単価未設定 %1 件").arg(e.unpriced));
    QPalette pal = m_misettei->palette();
    pal.setColor(QPalette::WindowText, e.unpriced > 0 ? kRed : kNavy);
    m_misettei->setPalette(pal);
    m_total->setText(e.overflow ? kOverflow : money::formatYen(e.total));
    m_tax->setText(e.overflow ? kOverflow : money::formatYen(e.tax));
    m_grandTotal->setText(e.overflow ? kOverflow : money::formatYen(e.grandTotal));
}

// A load error takes precedence over the source; the text is also the tooltip because the label
// may cut it.
void PriceScreen::showSource() {
    QString text;
    if (!m_book.loadError().isEmpty())
        text = m_book.loadError();
    else if (m_book.source() == PriceBook::Source::None)
        text = QStringLiteral("単価表はまだありません。保存すると作られます。");
    else
        text = PriceBook::sourceName(m_book.source()) + QStringLiteral("：") +
               nativePath(m_book.sourcePath());
    m_source->setText(text);
    QPalette pal = m_source->palette();
    pal.setColor(QPalette::WindowText, m_book.loadError().isEmpty() ? kNavy : kRed);
    m_source->setPalette(pal);
    m_source->setToolTip(text);

    // The job's own list needs a job file, and one that may be written.
    QString why;
    // The job's own list needs a saved job file that is not open read-only; the same reason
    // disables the button, becomes its tooltip and fills the label below.
    if (!m_data.file.hasJobFile)
        why = QStringLiteral("工事が保存されていないため、この工事の単価表は作れません"
                             "（ファイル → 名前を付けて保存）。");
    else if (m_data.file.lock && m_data.file.lock->readOnly())
        why = QStringLiteral(
            "読み取り専用で開いている工事のため、この工事の単価表には保存できません。");
    // settleUnsaved decides from this enabled state whether to offer a job save.
    m_saveJob->setEnabled(why.isEmpty());
    m_saveJob->setToolTip(why);
    m_saveWhy->setText(why);
}

void PriceScreen::showError(const QString& text) {
    m_error->setText(text);
    m_error->setToolTip(text);
}

// Runs on editingFinished, which can fire more than once for one entry.
void PriceScreen::takeTaxRate() {
    const QString typed = numberText(m_taxRate).trimmed();
    // Text equal to the list's rate as shown means nothing changed, so the book is not touched and
    // no undo step is made.
    if (typed == money::rateText(m_book.list().taxRate)) {
        m_rateRefused = false;
        showError(QString());
        return;
    }
    const std::optional<int> rate = money::parseRate(typed);
    // A refused rate stays in the box and is marked so showBook does not replace it while the box
    // has the focus.
    if (!rate) {
        m_rateRefused = true;
        showError(QStringLiteral("消費税率「%1」は使えません：0 から 100 までの数"
                                 "（小数第2位まで）を入れてください。")
                      .arg(m_taxRate->text()));
        return; // the box keeps what was typed, the list its rate
    }
    showError(QString());
    m_rateRefused = false;
    m_book.setTaxRate(*rate);
    // The box shows the list's own form of the rate, not the text as typed.
    m_taxRate->setText(money::rateText(m_book.list().taxRate));
}

// Example: a line entered in row 4 of 10 is still shown at 4, so the price of row 5 becomes
// current.
void PriceScreen::priceEntered(int category, const QString& name, int rowBefore) {
    // On to the next line's price, as in a spreadsheet; where the line left
    // the table (単価未設定のみ), the next one has taken its row.
    const int row = m_model.rowOf(category, name);
    // If the line left the table (rowOf gives -1), rowBefore already holds the next line. The last
    // row clamps to itself, and an empty table gives -1 and moves nothing.
    const int next = std::min(row >= 0 ? row + 1 : rowBefore, m_model.rowCount() - 1);
    if (next >= 0)
        m_table->setCurrentIndex(m_model.index(next, PriceTableModel::Price));
    m_table->setFocus();
}

// Only a target that is the file the book failed to read needs the user's OK before it is
// replaced; any other path goes ahead.
bool PriceScreen::confirmOverFailed(const QString& path) {
    if (path != m_book.failedPath())
        return true;
    return m_prompts.message(
        this, QStringLiteral("読めなかった単価表を、この内容で置き換えます。\n") + nativePath(path),
        kCaption, Prompts::Buttons::OkCancel);
}

void PriceScreen::saveAsJobList() {
    // Also guards calls that do not come from the button.
    if (!m_saveJob->isEnabled())
        return;
    const QString jobPath = m_data.file.jobFilePath;
    const QString path = jobPriceListPath(jobPath);
    if (!confirmOverFailed(path))
        return;
    // On failure the book keeps its unsaved state, and the reason comes from lastWriteFailure().
    if (m_book.saveAsJobList(jobPath) != FileStatus::Ok) {
        m_prompts.message(this,
                          QStringLiteral("この工事の単価表を保存できませんでした。\n") +
                              nativePath(path) + u'\n' + lastWriteFailure().reason,
                          kCaption);
        return;
    }
    showSource();
    showError(QString());
}

// The common list lives under the program directory, not with the job.
void PriceScreen::saveAsCommon() {
    const QString path = commonPriceListPath(m_data.programDir);
    if (!confirmOverFailed(path))
        return;
    QString error;
    if (m_book.saveAsCommon(m_data.programDir, &error) != FileStatus::Ok) {
        m_prompts.message(this,
                          QStringLiteral("共通の単価表を保存できませんでした。\n") +
                              nativePath(path) + u'\n' + error,
                          kCaption);
        return;
    }
    showSource();
    // The job's own list is what the estimate uses, so the user is told that the common save does
    // not change this estimate.
    if (m_book.source() == PriceBook::Source::Job)
        m_prompts.message(this,
                          QStringLiteral("共通の単価表に保存しました。\n") + nativePath(path) +
                              QStringLiteral("\n\nこの工事には専用の単価表があるため、この工事の"
                                             "見積にはそちらが使われます。"),
                          kCaption);
    showError(QString());
}

// An empty path means the dialog was cancelled.
void PriceScreen::importList() {
    const QString path = m_prompts.openDataFileName(this, kFilter);
    if (path.isEmpty())
        return;
    // A non-empty error means the import was refused; it goes to both the label and a message box.
    const QString error = m_book.importFrom(path);
    if (!error.isEmpty()) {
        showError(error);
        m_prompts.message(this, error + QStringLiteral("\n\n単価は変わっていません。"), kCaption);
        return;
    }
    showError(QString());
}

// With a job file named genba.abc, the proposed name is genba_単価表_書き出し.csv beside it; without one,
// the name goes in the user's Documents folder.
void PriceScreen::exportList() {
    const QFileInfo job(m_data.file.jobFilePath);
    const QString proposed =
        m_data.file.hasJobFile
            ? job.dir().filePath(job.completeBaseName() + QStringLiteral("_単価表_書き出し.csv"))
            : QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                  .filePath(QStringLiteral("単価表_書き出し.csv"));
    const QString path = m_prompts.saveDataFileName(this, proposed, kFilter);
    if (path.isEmpty())
        return;
    const QString where = nativePath(path);
    if (m_book.exportTo(path) != FileStatus::Ok)
        m_prompts.message(this,
                          QStringLiteral("書き出しできませんでした。\n") + where + u'\n' +
                              lastWriteFailure().reason,
                          kCaption);
    else
        m_prompts.message(this, QStringLiteral("単価表を書き出しました。\n") + where, kCaption);
}

// Rebuilds the style option the way the view paints a cell (viewport state, table font, cell rect
// at the column's width) and returns what the delegate would draw there.
fit::Shown PriceScreen::shownCell(int row, int column) const {
    QStyleOptionViewItem option;
    option.initFrom(m_table->viewport());
    option.font = m_table->font();
    option.fontMetrics = QFontMetrics(option.font);
    const QModelIndex index = m_model.index(row, column);
    option.rect = m_table->visualRect(index);
    option.rect.setWidth(m_table->columnWidth(column));
    return m_delegate->drawn(index, option);
}

// Returns true when nothing is unsaved, the changes were saved, or they were thrown away; false on
// cancel or a failed job save.
bool PriceScreen::settleUnsaved() {
    if (!m_book.isModified())
        return true;
    QStringList buttons;
    const bool job = m_saveJob->isEnabled();
    // The job option is offered only when a job save is possible, so button positions vary and the
    // choice is matched by its text.
    if (job)
        buttons << QStringLiteral("この工事の単価表として保存");
    buttons << QStringLiteral("共通の単価表に保存") << QStringLiteral("保存しない")
            << QStringLiteral("キャンセル");
    const int chosen = m_prompts.choose(
        this, QStringLiteral("単価の変更が保存されていません。保存しますか？"), kCaption, buttons);
    // An index outside the list, as from a closed box, gives an empty string and falls through to
    // false.
    const QString button = buttons.value(chosen);
    if (button == QStringLiteral("この工事の単価表として保存")) {
        saveAsJobList();
        return !m_book.isModified();
    }
    if (button == QStringLiteral("共通の単価表に保存")) {
        // The recursion ends once the book is unmodified or the user picks another answer.
        saveAsCommon();
        // Saved to the common list while the job has its own: the job's list
        // would still lose them. Asked again.
        return !m_book.isModified() || settleUnsaved();
    }
    if (button == QStringLiteral("保存しない")) {
        // Discarding reloads the list from its file, so the book holds no changes afterwards.
        m_book.load(); // the list as its file holds it
        return true;
    }
    return false; // キャンセル, or the box closed
}

// The table must get the focus before the check: the open editor then commits, and its change
// counts as unsaved.
void PriceScreen::requestClose() {
    // An entry still open is taken first: the editor loses the focus and commits.
    if (QWidget* f = focusWidget(); f && f != m_table && m_table->isAncestorOf(f))
        m_table->setFocus();
    if (settleUnsaved())
        emit closed();
}

// No cancel is offered because the job change cannot be undone here; with no previous job path,
// only the common save and discard remain.
void PriceScreen::askBeforeJobChange() {
    // The job has changed already; the book still holds the changes for the
    // job it was loaded for.
    QStringList buttons;
    const QString jobPath = m_book.jobPath();
    if (!jobPath.isEmpty())
        buttons << QStringLiteral("前の工事の単価表として保存");
    buttons << QStringLiteral("共通の単価表に保存") << QStringLiteral("保存しない");
    const int chosen = m_prompts.choose(
        this,
        QStringLiteral("工事が替わります。単価の変更が保存されていません。保存しますか？") +
            (jobPath.isEmpty() ? QString() : QStringLiteral("\n前の工事：") + nativePath(jobPath)),
        kCaption, buttons);
    const QString button = buttons.value(chosen);
    if (button == QStringLiteral("前の工事の単価表として保存")) {
        if (m_book.saveAsJobList(jobPath) != FileStatus::Ok)
            m_prompts.message(this,
                              QStringLiteral("単価表を保存できませんでした。\n") +
                                  nativePath(jobPriceListPath(jobPath)) + u'\n' +
                                  lastWriteFailure().reason,
                              kCaption);
    } else if (button == QStringLiteral("共通の単価表に保存")) {
        QString error;
        // The book's own program directory is used, not the project data's.
        if (m_book.saveAsCommon(m_book.programDir(), &error) != FileStatus::Ok)
            m_prompts.message(
                this, QStringLiteral("共通の単価表を保存できませんでした。\n") + error, kCaption);
    }
}

// Only keys on the table are handled; returning false leaves a key to the default handling.
bool PriceScreen::keyDown(QWidget* control, int key) {
    if (control != m_table)
        return false;
    if (key == keys::kEscape) {
        requestClose();
        return true;
    }
    // Enter on a cell opens it for typing, as F2 does.
    if (key == keys::kEnter && (m_model.flags(m_table->currentIndex()) & Qt::ItemIsEditable)) {
        m_table->edit(m_table->currentIndex());
        return true;
    }
    return false;
}
