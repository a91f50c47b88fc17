// The directory (key 9): the MMSI, telephone and group MMSI entries, shown
// one at a time, NEXT to the next (after the last the first again), CLR to
// edit the one shown. RESET leaves the directory.
#include "station_menus.h"

#include "device/basetools.h"

namespace navlo::skua {

struct DirectoryForm {
    const char* title;        // line 1, before the entry's number
    const char* edit_title;   // line 1 while editing, before the number
    int number_digits;        // of the entry number shown (the entry's index)
    int entries;
    const char* field;        // the number's template
    const char* mask;
    std::array<QString, kDirectorySize> DeviceState::*numbers;
    std::array<QString, kDirectorySize> DeviceState::*names;   // none for groups
    bool (*valid)(const QString& number);                      // an entered number that is kept
};

namespace {

bool any_number(const QString& number) { return !number.isEmpty(); }

const DirectoryForm kMmsiDirectory{"MMSI #    memory M", "edit MMSI    mem M", 2, kDirectorySize, "_________",
                                   "777777777", &DeviceState::mmsi_numbers, &DeviceState::mmsi_names, any_number};
const DirectoryForm kTelephoneDirectory{"telephone #  mem T", "edit telephone # T", 2, kDirectorySize,
                                        "________________", "8888888888888888", &DeviceState::telephone_numbers,
                                        &DeviceState::telephone_names, any_number};
const DirectoryForm kGroupDirectory{"group MMSI #  mem G", "edit group MMSI # G", 1, 5, "_________", "777777777",
                                    &DeviceState::groups, nullptr, is_group_mmsi};

constexpr const char* kDirectories[] = {"MMSI number", "telephone number", "group MMSI number"};
const QString kNoNumber = QStringLiteral("no saved number");
constexpr int kNameColumn = 6;   // "name: " then nine characters

// What the editor left: underscores are blanks, blanks around the text go.
QString entered(const QString& field) { return QString(field).replace('_', ' ').trimmed(); }

}  // namespace

void StationMenus::directory() {
    static const DirectoryForm* const kForms[] = {&kMmsiDirectory, &kTelephoneDirectory, &kGroupDirectory};
    for (;;) {
        const CallMenus::Choice ch = menus_.choose(QStringLiteral("edit/show memory"), {0, 1, 2}, 0,
                                                   [](int d) { return QString::fromLatin1(kDirectories[d]); });
        if (ch.key != kEnt) return;
        browse_directory(*kForms[ch.value]);
        if (unwinds(dev_.key())) return;
    }
}

void StationMenus::browse_directory(const DirectoryForm& form) {
    for (int i = 0;;) {
        QString& number = (state().*form.numbers)[i];
        QString* name = form.names ? &(state().*form.names)[i] : nullptr;
        const QString index = QStringLiteral("%1").arg(i, form.number_digits, 10, QLatin1Char('0'));
        const QString shown = trim_blanks(number);
        const QString named = name ? shown + QStringLiteral("  ") + trim_blanks(*name) : shown;
        const std::uint8_t k = menus_.ask(QString::fromLatin1(form.title) + index, shown.isEmpty() ? kNoNumber : named);
        if (unwinds(k)) return;
        if (k == kNext) i = (i + 1) % form.entries;
        if (k != kClr) continue;

        dev_.show(QString::fromLatin1(form.edit_title) + index, QString::fromLatin1(form.field));
        if (dev_.edit_fields(2, QString(), QString::fromLatin1(form.mask)) != kEnt) return;
        const QString typed = entered(dev_.line(2));
        if (!form.valid(typed)) {
            number.clear();
            if (name) name->clear();
        } else {
            QString new_name;
            if (name && !enter_name(new_name)) return;
            number = typed;
            if (name) *name = new_name;
        }
        dev_.lists_changed();
    }
}

bool StationMenus::enter_name(QString& name) {
    // Line 1 keeps the entry's title; ENT at once leaves the name empty.
    dev_.set_line(2, QStringLiteral("name: _________"));
    const std::uint8_t k = dev_.edit_fields(2, QString(), QStringLiteral("      XXXXXXXXX"), true);
    if (k != kEnt) return false;
    name = entered(dev_.line(2).mid(kNameColumn));
    return true;
}

}  // namespace navlo::skua
