#pragma once

#include "document/project.h"
#include "project/project_data.h"
#include "reports/pdf_output.h"

#include <QLineEdit>
#include <QString>

class Prompts;
class PrintSink;
class QProgressDialog;
class QWidget;

// What the two print dialogs share: where the documents of a command go when
// there is no printer, what is said afterwards, and the offset boxes.
namespace printcommand {

inline const QString kPrinted = QStringLiteral("印刷が終了しました。");
inline const QString kPrintFailed = QStringLiteral("印刷できませんでした。");

// The PDF written in place of a printer for the documents called `what`.
QString pdfPath(const ProjectData& p, const QString& what);
// A path shown whole in a message: broken into lines of at most `width`
// characters after its separators (a message box cuts a longer line).
QString wholePath(const QString& path, int width = 48);
// Says where the documents went when they went to a PDF file.
void tellDestination(Prompts& prompts, QWidget* parent, const PrintSink& sink);

// The offsets typed in millimetres into the print settings. False (and both
// boxes emptied) when either is outside its range.
bool takeOffsets(Project& project, QLineEdit* across, QLineEdit* down);
// The print settings' offsets shown in millimetres.
void showOffsets(const PrintSettings& settings, QLineEdit* across, QLineEdit* down);

// The progress of a command that prints more than a few sheets: a modal
// "印刷中… n / N" with a button that stops after the sheet being printed.
class SheetProgress {
public:
    static constexpr int kFew = 3; // up to this many sheets print without it
    explicit SheetProgress(QWidget* parent) : m_parent(parent) {}
    ~SheetProgress();
    PrintProgress callback();
    // Takes the window away (before anything is said of the printing).
    void close();
    bool cancelled() const { return m_cancelled; }
    int printed() const { return m_printed; } // when cancelled: the sheets printed
    int total() const { return m_total; }

private:
    QWidget* m_parent;
    QProgressDialog* m_dialog = nullptr;
    bool m_cancelled = false;
    int m_printed = 0, m_total = 0;
};

// Says that the user stopped the printing, and after how many sheets.
void tellCancelled(Prompts& prompts, QWidget* parent, const SheetProgress& progress);

} // namespace printcommand
