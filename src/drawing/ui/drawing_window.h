#pragma once

#include "drawing/companion.h"
#include "drawing/transfer.h"

#include <QWidget>

#include <functional>
#include <optional>

struct ProjectData;
class PageView;
class TileRenderer;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// 「図面」: a PDF or scanned plan beside the room sheet. The scale of each page
// is set from the paper's own size and a 縮尺, or by calibration; lengths,
// rectangles, polylines and areas clicked on it are handed to the room sheet
// (transferRequested) and kept, with where they went, in the project's
// companion file. Non-modal; it reads the project and never writes it.
class DrawingWindow : public QWidget {
    Q_OBJECT
public:
    explicit DrawingWindow(const ProjectData& project, QWidget* parent = nullptr);
    ~DrawingWindow() override;

    // Takes up the measurements kept beside the project's job file when the
    // project is another than the one shown, and redraws them.
    void syncWithProject();
    // Opens a drawing; false (and the reason in the status line) when it cannot.
    bool openDrawing(const QString& path);
    // The file dialog of 「図面を開く…」 (a QFileDialog unless set).
    void setFileChooser(std::function<QString(QWidget*)> chooser) {
        m_chooser = std::move(chooser);
    }
    // Where the values of the last transfer went; empty when nowhere (the
    // user is told and nothing is kept).
    void transferred(const QList<drawing::Target>& targets);
    // Draws as stale the measurements whose boxes were changed by hand since.
    void refreshStale();

    PageView* view() const { return m_view; }
    TileRenderer* renderer() const { return m_renderer; }
    drawing::Scale scale() const; // of the page shown
    QString statusText() const;   // the status line
    QString resultText() const;   // the last measurement's values
    // The same unrounded, in millimetres (square millimetres for an area):
    // a length; a width and a depth; an area and a perimeter.
    QList<double> resultValues() const { return m_resultValues; }
    int selectedMeasurement() const { return m_selected; }
    const drawing::Companion& companion() const;
    void setScale(const drawing::Scale& scale);

signals:
    void transferRequested(const drawing::Transfer& transfer);
    // A measurement clicked: the room and box it filled.
    void measurementActivated(int room, int box);

protected:
    void changeEvent(QEvent* e) override;

private:
    void buildControls();
    void showPage(int page);
    void applyRatio();
    void measured(drawing::Tool tool, const QList<QPointF>& points);
    void calibrate();
    void offerArea(bool area);
    void requestTransfer(drawing::TransferKind kind, const QStringList& texts);
    void rebuildOverlays();
    void updateStatus(const QString& message = QString(), bool error = false);
    void selectOverlay(int index);
    drawing::OpenCompanion& open() const;

    const ProjectData& m_project;
    TileRenderer* m_renderer;
    PageView* m_view;
    std::function<QString(QWidget*)> m_chooser;
    QSpinBox* m_page;
    QComboBox* m_ratio;
    QLineEdit* m_freeRatio;
    QLineEdit* m_calibLength;
    QComboBox* m_unit;
    QLabel* m_status = nullptr;
    QLabel* m_message = nullptr;
    QLabel* m_result;
    QComboBox* m_sign;
    QPushButton* m_areaToBox;
    QPushButton* m_perimeterToBox;
    QList<QPushButton*> m_tools;
    QList<QPointF> m_calibPoints;
    std::optional<drawing::Measurement> m_pending; // waiting for where it went
    std::optional<drawing::Measurement> m_area;    // the last area, offered
    QList<int> m_overlayIndex;                     // overlay -> measurement
    int m_selected = -1;
    QString m_resultText;
    QList<double> m_resultValues;
};
