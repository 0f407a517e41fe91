#pragma once

#include "project/project_data.h"

#include <QObject>

#include <memory>

class Form;
class Prompts;
class TitleScreen;
class MainSheet;
class RoomSheet;
class PartialSheet;
class PickerSheet;
class TallyScreen;
class TallyPrintDialog;
class DataSheetDialog;
class PreviewScreen;

// Owns the screens and performs every hand-over between them: the screen
// handed to is shown (and activated), the one left is hidden. Exactly one
// screen is visible at a time, except where a screen opens over another.
class Navigator : public QObject {
    Q_OBJECT
public:
    Navigator(ProjectData& project, Prompts& prompts);
    ~Navigator() override;

    ProjectData& project() { return m_project; }
    Prompts& prompts() { return m_prompts; }

    void start() { showTitle(); }
    void showTitle();
    void showMainSheet();
    // The room input sheet for currentRoom.
    void showRoomSheet();
    // From the room input sheet, with the hand-over state set: the material
    // picker, the partial-finish sheet of activeCategory, the data-sheet preview
    // (over the room sheet, which stays open).
    void showPicker();
    void showPartialSheet();
    void showDataSheetPreview();
    // The picker's OK: back to the room sheet (main finish) or to the partial
    // sheet it was opened from, which keeps its check boxes.
    void returnFromPicker();
    // The tally screen, after the tally has run; its print options open over it.
    void showTallyScreen();
    void showTallyPrintOptions();
    void closeTallyPrintOptions(); // back to the tally screen, at 床
    // The data-sheet print dialog, over the main sheet or (from the preview)
    // over the room sheet, which stay open; closing it returns by returnScreen.
    void showDataSheetDialog();
    void closeDataSheetDialog();
    // Ends the program at once: every screen closes.
    void endProgram();

    // Every screen made so far, for tests and checks.
    QList<Form*> screens() const;

signals:
    void finished();

private:
    void handOver(Form* next, bool keepOthers = false);

    ProjectData& m_project;
    Prompts& m_prompts;
    std::unique_ptr<TitleScreen> m_title;
    std::unique_ptr<MainSheet> m_main;
    std::unique_ptr<RoomSheet> m_room;
    std::unique_ptr<PartialSheet> m_areaSheet;
    std::unique_ptr<PartialSheet> m_lengthSheet;
    std::unique_ptr<PickerSheet> m_picker;
    std::unique_ptr<TallyScreen> m_tally;
    std::unique_ptr<TallyPrintDialog> m_tallyPrint;
    std::unique_ptr<DataSheetDialog> m_dataSheetDialog;
    std::unique_ptr<PreviewScreen> m_preview;
    PartialSheet* currentPartialSheet();
};
