#pragma once

#include "document/project.h"
#include "project/project_data.h"
#include "widgets/form.h"

#include <functional>

class DrawingSurface;
class QPushButton;
class QScrollArea;
struct Estimate;

// frmSagyou: the data sheet of the open room drawn on the screen, reduced to
// fit above its two buttons.
//
// The same screen also shows the pages of another printed report (the priced
// bill), each drawn by a callback from the corner of its A4 page, at the data
// sheet's scale, in a window as wide as the page is there.
class PreviewScreen : public Form {
    Q_OBJECT
public:
    explicit PreviewScreen(Project& project);
    // Draws one page (0-based) from the page's corner, as it is printed.
    using DrawPage = std::function<void(int page, DrawingSurface& surface)>;
    // The pages of a report (frmPreviewPages), a modal window: プリントアウト
    // emits printRequested, 中止（戻る） and the close box close the window,
    // which then deletes itself.
    PreviewScreen(const QString& caption, int pageCount, DrawPage draw);
    void activate() override;

    // The pages shown, and one of them drawn as the screen draws it.
    int pageCount() const;
    void drawPage(int page, DrawingSurface& surface) const;

signals:
    void printRequested(); // プリントアウト: the print dialog for this room, or the report's print
    void roomSheetRequested();

private:
    // The drawing area and the two buttons; returns 中止（戻る）.
    QPushButton* build(int widthTwips);

    Project* m_project = nullptr;        // the data sheet's; none for a report's pages
    const ProjectData* m_data = nullptr; // read only: changes go through m_project
    int m_pageCount = 0;
    DrawPage m_draw;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_canvas = nullptr;
};

// The priced bill (見積内訳書) in the preview, shown at once as a window of its
// own; connect printRequested to print it. The estimate is copied: the window
// shows the bill as it was when opened.
PreviewScreen* showEstimatePreview(const Estimate& estimate);
