#pragma once

#include "document/price_book.h"
#include "document/project.h"
#include "estimate/price_table_model.h"
#include "widgets/fit.h"
#include "widgets/form.h"

class Prompts;
class QComboBox;
class QTableView;
class PriceDelegate;

// frmTanka, 「単価の設定」: the unit prices of every name of the open
// project's tally, edited in place (a price with the number-box rules: full-
// width digits, sums), with the rounding and tax rate the list keeps, the
// names without a price counted and the bill's totals at the bottom. Changes
// go through the price book, one undoable step each; nothing is written until
// the user saves, and changes not saved are never dropped without a question.
class PriceScreen : public Form {
    Q_OBJECT
public:
    PriceScreen(Project& project, PriceBook& book, Prompts& prompts);
    ~PriceScreen() override;
    void activate() override;

    // Asks what becomes of changes not saved: true when the screen may close
    // (saved, or let go), false when the user stays.
    bool settleUnsaved();
    // 閉じる, the close box and Escape: closed() once settled.
    void requestClose();
    const PriceTableModel& model() const { return m_model; }
    // How a cell of the table is drawn (its font and text), for checks.
    fit::Shown shownCell(int row, int column) const;

    // The buttons' commands.
    void saveAsJobList(); // この工事の単価表として保存
    void saveAsCommon();  // 共通の単価表に保存
    void importList();    // 読み込み…
    void exportList();    // 書き出し…

signals:
    void closed();

protected:
    bool keyDown(QWidget* control, int key) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitRows();    // the rows' height for the table's font (it follows the zoom)
    void showBook();   // the choices and labels from the book
    void showTotals(); // the count of names without a price and the totals
    void showSource();
    void showError(const QString& text); // red under the table; empty clears it
    void takeTaxRate();
    void priceEntered(int category, const QString& name, int rowBefore);
    // The job changes while changes are not saved: save them, or let them go.
    void askBeforeJobChange();
    bool confirmOverFailed(const QString& path);

    Project& m_project;
    const ProjectData& m_data; // read only: the job goes through m_project
    PriceBook& m_book;
    Prompts& m_prompts;
    PriceTableModel m_model;
    PriceDelegate* m_delegate;
    QTableView* m_table;        // tblTanka
    QComboBox* m_mode;          // cboMode
    QComboBox* m_category;      // cboKubun
    QCheckBox* m_unpriced;      // chkMisettei
    QComboBox* m_rounding;      // cboHasu
    QLineEdit* m_taxRate;       // txtZeiritsu
    bool m_rateRefused = false; // the box holds a rate that was not taken
    QLabel* m_source;           // lblTankahyo: which list, from where
    QLabel* m_error;            // lblError
    QLabel* m_misettei;         // lblMisettei: 「単価未設定 n 件」
    QLabel* m_taxCaption;       // lblZeiCaption: 「消費税（10%）」
    QLabel* m_total;            // lblGoukei
    QLabel* m_tax;              // lblZei
    QLabel* m_grandTotal;       // lblSougoukei
    QLabel* m_saveWhy;          // lblHozonFuka: why the job's list cannot be made
    QPushButton* m_saveJob;     // cmdTankaSave
    QPushButton* m_saveCommon;
};
