// The menus of the radio: the menu tree behind MENU with its settings
// lists, option lists and level screens, the UTC offset editor, the
// MMSI/GPS page, the value-entry screens with the position input and the
// address book, and the channel-name entry. They are screens of the
// device pass: each pass the one named by the mask path takes the key,
// changes state or the path, and draws itself.
#pragma once

#include "list_menu.h"
#include "station.h"
#include "mask_path.h"
#include "value_entry.h"

#include <QHash>
#include <functional>
#include <span>
#include <vector>

namespace navlo::auklet {

class KvDevice;
struct AukletPosition;
struct AukletCallRecord;

class MenuScreens {
public:
    explicit MenuScreens(KvDevice& device) : d_(device) {}

    // The screen the mask path names, if it is one of these; false otherwise.
    bool run();

private:
    enum class Match { Whole, Last, LastTwo };
    struct Route {
        Match how;
        const char* name;
        void (MenuScreens::*run)();
    };

    // A value entry waiting on the mask path it is keyed by.
    struct Entry {
        Entry() = default;
        explicit Entry(ValueEntry v) : value(std::move(v)) {}

        ValueEntry value;
        std::function<bool(const QString&)> accept;   // FINISH does nothing while it refuses
        QString return_mask;                           // appended on FINISH
        QString back_to;                               // BACK (or CLEAR) sets this path
    };

    // Key and drawing helpers.
    int key() const;
    void use_key();
    MaskPath& mask();
    void clear_picture();
    ListKey step_list(const ListMenu& m, ListState& s);
    void show_list(const ListMenu& m, const ListState& s, const char* band = nullptr);
    bool dsc_usable() const;

    // The menu tree.
    void root_menu();
    // The calls menu and composing (call_menus.cpp).
    void calls_menu();
    // The distress call and the distress relay (distress_menus.cpp).
    void distress_call_start();
    void nature_list();
    void call_position_page();
    void wait_for_distress_start();
    void wait_for_distress();
    void relay_to_station();
    void relay_individual();
    void relay_all_ships();
    void relay_list();
    void relay_summary();
    std::vector<int> answerable(int format) const;
    ListState& step_state();
    void compose_start();
    void compose_next(bool category_step);
    void compose_to_station();
    void compose_category();
    void compose_channel();
    void compose_summary();
    QStringList summary_lines(const AukletCallRecord& call) const;
    void acknowledge_menu();
    void answer_list();
    void info_open();
    void call_info_page();
    // The call logs (log_screens.cpp).
    CallLog& log_of(LogKind kind);
    void received_log_menu();
    void log_list();
    void delete_confirm();
    void dsc_settings();
    void radio_settings();
    void configuration();
    void settings_list(const ListMenu& m, std::initializer_list<std::pair<int, const char*>> opens);
    void info_start();
    void info_page();
    // Settings screens.
    void option_list();
    void noise_cancel();
    void level_setting();
    void utc_editor();
    // Value entry and what asks for it.
    void open_entry(const QString& key, Entry e);
    void entry_screen();
    void position_start();
    // The position the input edits: the call's (under "CSLAT"), else the own one.
    AukletPosition& edited_position();
    bool accept_latitude(const QString& text);
    bool accept_longitude(const QString& text);
    bool accept_time(const QString& text);
    void book_start();
    void book_list();
    void book_entry_start();
    void book_name_start();
    void book_store();
    void book_delete();
    void book_delete_confirm();
    void channel_name_start();
    void channel_name_store();

    static std::span<const Route> routes();

    KvDevice& d_;
    QHash<QString, ListState> remembered_;   // the five main menus, by title, for the whole run
    ListState option_, noise_cancel_;
    QString title_;                          // the title shown last
    int info_first_ = 1;
    QString utc_text_;                       // sign, "hh:mm"
    int utc_cursor_ = 1;
    QHash<QString, Entry> entries_;
    int book_first_ = 0, book_row_ = 0, book_band_ = 0;
    ListState list_;                         // the list of the composing step shown
    QString list_mask_;                      // the mask path `list_` belongs to
    int summary_first_ = 1;
    int distress_first_ = 1;                 // first line shown on the page waiting for the distress key
    bool proposing_ = false;
    LogKind log_kind_ = LogKind::Received;   // the log entry an information page shows
    int log_index_ = 0;                 // the acknowledgement proposes another channel
};

}  // namespace navlo::auklet
