#include "navigator.h"

#include "main_sheet.h"
#include "pending_screen.h"
#include "catalogue/picker_sheet.h"
#include "partial/partial_sheet.h"
#include "takeoff/room_sheet.h"
#include "title_screen.h"

Navigator::Navigator(ProjectData& project, Prompts& prompts)
    : m_project(project), m_prompts(prompts) {}

Navigator::~Navigator() = default;

QList<Form*> Navigator::screens() const {
    QList<Form*> out;
    for (Form* f : std::initializer_list<Form*>{m_title.get(), m_main.get(), m_room.get(),
                                                m_areaSheet.get(), m_lengthSheet.get(),
                                                m_picker.get(), m_pending.get()})
        if (f)
            out << f;
    return out;
}

void Navigator::handOver(Form* next, bool keepOthers) {
    if (!keepOthers)
        for (Form* f : screens())
            if (f != next)
                f->hide();
    next->showScreen();
}

PendingScreen* Navigator::pending(const QString& what, std::function<void()> back) {
    if (!m_pending)
        m_pending = std::make_unique<PendingScreen>();
    m_pending->setUp(what, std::move(back));
    return m_pending.get();
}

void Navigator::showTitle() {
    if (!m_title)
        m_title = std::make_unique<TitleScreen>(*this);
    handOver(m_title.get());
}

void Navigator::showMainSheet() {
    if (!m_main)
        m_main = std::make_unique<MainSheet>(*this);
    handOver(m_main.get());
}

void Navigator::showRoomSheet() {
    if (!m_room)
        m_room = std::make_unique<RoomSheet>(*this);
    handOver(m_room.get());
}

void Navigator::showPicker() {
    if (!m_picker)
        m_picker = std::make_unique<PickerSheet>(*this);
    handOver(m_picker.get());
}

PartialSheet* Navigator::currentPartialSheet() {
    auto& sheet = layout::isAreaCategory(m_project.activeCategory) ? m_areaSheet : m_lengthSheet;
    if (!sheet)
        sheet = std::make_unique<PartialSheet>(*this, layout::isAreaCategory(m_project.activeCategory)
                                                          ? PartialSheet::Kind::Area
                                                          : PartialSheet::Kind::Length);
    return sheet.get();
}

void Navigator::showPartialSheet() {
    PartialSheet* sheet = currentPartialSheet();
    sheet->create();
    handOver(sheet);
}

void Navigator::returnFromPicker() {
    if (m_project.pickMode == 0)
        showRoomSheet();
    else
        handOver(currentPartialSheet());
}

void Navigator::showDataSheetPreview() {
    handOver(pending(QStringLiteral("データ表のプレビュー"), [this] { showRoomSheet(); }), true);
}

void Navigator::showTallyScreen() {
    handOver(pending(QStringLiteral("集計表"), [this] { showMainSheet(); }));
}

void Navigator::showDataSheetDialog() {
    handOver(pending(QStringLiteral("データ表の印刷"), [this] {
                 m_pending->hide();
                 m_main->activate();
             }),
             true);
}

void Navigator::endProgram() {
    for (Form* f : screens())
        f->hide();
    emit finished();
}
