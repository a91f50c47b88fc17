// The value-entry screens and what asks for them: the position input, the
// address book with its ADD, EDIT and DEL, and the channel-name entry.
#include "auklet_address_book.h"
#include "auklet_settings.h"
#include "display_primitives.h"
#include "kv_device.h"
#include "menu_screens.h"

#include <algorithm>
#include <optional>

namespace navlo::auklet {

namespace {
const QChar kDegree(0xB0);
// Each blank shows the empty field and is also the value that means "not known"; it has the same
// character layout as its pattern.
const QString kLatBlank = QStringLiteral("--\u00b0--.----N"), kLatPattern = QStringLiteral("99\u00b099.9999H");
const QString kLonBlank = QStringLiteral("---\u00b0--.----W"), kLonPattern = QStringLiteral("999\u00b099.9999H");
const QString kTimeBlank = QStringLiteral("--:--"), kTimePattern = QStringLiteral("99:99");
// Address rows visible at once; the list scrolls past them.
constexpr int kBookRows = 5;
constexpr int kNameLength = 9, kChannelNameLength = 10;

// Zero-pads to the width: digits(5, 2) gives "05".
QString digits(int v, int width) { return QString::number(v).rightJustified(width, '0'); }

// The mask path without its last `n` segments.
QString without_last(const MaskPath& m, int n) {
    // Works on a copy, so the live mask is left as it is.
    MaskPath p(m.text());
    for (int i = 0; i < n; ++i) p.back();
    return p.text();
}

// The numbers of "dd°mm.ffffH" (or "ddd°..."): false while a digit is missing.
struct Coordinate {
    int degrees, minutes, fraction;
    QChar side;
};
// With two degree digits, "12°34.5678N" reads degrees from 0-1, minutes from 3-4, fraction from
// 6-9 and the side from the last character; a "-" still left in the field makes a field fail
// toInt.
std::optional<Coordinate> parse_coordinate(const QString& t, int degree_digits) {
    bool ok[3];
    Coordinate c{t.left(degree_digits).toInt(&ok[0]), t.mid(degree_digits + 1, 2).toInt(&ok[1]),
                 t.mid(degree_digits + 4, 4).toInt(&ok[2]), t.back()};
    // toInt takes a sign; a "-" left among the digits must not pass as one.
    if (t.left(t.size() - 1).contains('-') || !ok[0] || !ok[1] || !ok[2]) return std::nullopt;
    return c;
}

// Accepts a coordinate below `limit` degrees, or exactly the limit with zero minutes.
bool store_coordinate(const QString& text, const QString& blank, int degree_digits, int limit, std::int32_t& coded,
                      std::int32_t& fraction, QString& side) {
    if (text == blank) {   // nothing entered: the position is unknown
        coded = -1;
        fraction = 0;
        return true;
    }
    const auto c = parse_coordinate(text, degree_digits);
    if (!c) return false;
    // Compares the first degree_digits+8 characters: "90°00.0000" is accepted for latitude and
    // "90°00.0001" is not; for longitude it is "180°00.0000".
    const bool at_limit = text.left(degree_digits + 8) == QString::number(limit) + kDegree + QStringLiteral("00.0000");
    if ((c->degrees >= limit && !at_limit) || c->minutes >= 60) return false;
    // Packs degrees and minutes: 12°34 becomes 1234, which the entry starts split again with /100
    // and %100.
    coded = c->degrees * 100 + c->minutes;
    fraction = c->fraction;
    side = QString(c->side);
    return true;
}

// Nine digits; a group's begins with "0".
bool valid_mmsi(const QString& mmsi, bool group) {
    // A group MMSI must begin with "0"; an individual one may begin with any digit.
    if (mmsi.size() != 9 || !std::all_of(mmsi.begin(), mmsi.end(), [](QChar ch) { return ch.isDigit(); })) return false;
    return !group || mmsi[0] == '0';
}

// Only trailing spaces go, so an all-space name becomes empty, which the address book treats as a
// free slot.
QString trimmed_right(QString s) {
    while (!s.isEmpty() && s.back() == ' ') s.chop(1);
    return s;
}
}  // namespace

// Replaces any entry already under the same mask text.
void MenuScreens::open_entry(const QString& key, Entry e) { entries_.insert(key, std::move(e)); }

void MenuScreens::entry_screen() {
    const QString at = mask().text();
    // Entries are keyed by the mask text at which they show; operator[] makes a default one when
    // none was opened.
    Entry& e = entries_[at];
    const int k = key();
    // Only real keys are consumed; the value still gets kBlank or kNone and may react to them.
    if (k != code::kBlank && k != code::kNone) use_key();
    switch (e.value.key(k)) {
    case ValueEntry::Action::Finish: {
        const Entry copy = e;   // accepting may open the next entry
        // A refused value stays on screen and is drawn again.
        if (copy.accept && !copy.accept(copy.value.text)) break;
        // The return mask is appended only if accept left the mask as it was; accept_time, for
        // instance, sets it itself.
        if (mask().text() == at) mask().append(copy.return_mask);
        return;
    }
    case ValueEntry::Action::Exit: return mask().clear();
    case ValueEntry::Action::Back: return mask().set(e.back_to);
    case ValueEntry::Action::None: break;
    }
    clear_picture();
    draw_value_entry(d_.canvas_, e.value);
}

// ---- position input -------------------------------------------------------------------

AukletPosition& MenuScreens::edited_position() {
    // A "|CSLAT" segment in the path means the position of the call being built is edited, not the
    // own position.
    return mask().text().contains(QLatin1String("|CSLAT")) ? d_.outgoing_.pos : d_.position_;
}

void MenuScreens::position_start() {
    const QString at = mask().text() + '2';
    const AukletPosition& p = edited_position();
    Entry e{ValueEntry::make(entry_mode::kLatitude, QStringLiteral("POSITION INPUT"), QStringLiteral("LAT:"), kLatBlank,
                             kLatPattern)};
    if (p.has_position())
        e.value.text = digits(p.lat / 100, 2) + kDegree + digits(p.lat % 100, 2) + '.' + digits(p.lat_fraction, 4) + p.ns;
    e.accept = [this](const QString& t) { return accept_latitude(t); };
    e.return_mask = QStringLiteral("|LON");
    // Taken before "2" is appended, so Back leaves to the page before the entry.
    e.back_to = without_last(mask(), 1);
    open_entry(at, e);
    mask().append(QStringLiteral("2"));
}

// Stores the latitude, then opens the longitude entry under mask+"|LON", where entry_screen's
// appended return mask "|LON" lands.
bool MenuScreens::accept_latitude(const QString& text) {
    AukletPosition& p = edited_position();
    if (!store_coordinate(text, kLatBlank, 2, 90, p.lat, p.lat_fraction, p.ns)) return false;
    Entry e{ValueEntry::make(entry_mode::kLongitude, QStringLiteral("POSITION INPUT"), QStringLiteral("LON:"), kLonBlank,
                             kLonPattern)};
    // A negative lon, as stored for an empty entry, leaves the field blank.
    if (p.lon >= 0)
        e.value.text = digits(p.lon / 100, 3) + kDegree + digits(p.lon % 100, 2) + '.' + digits(p.lon_fraction, 4) + p.ew;
    e.accept = [this](const QString& t) { return accept_longitude(t); };
    e.return_mask = QStringLiteral("|PTIME");
    // Back from longitude returns to the latitude entry's own mask.
    e.back_to = mask().text();
    open_entry(mask().text() + "|LON", e);
    return true;
}

bool MenuScreens::accept_longitude(const QString& text) {
    AukletPosition& p = edited_position();
    if (!store_coordinate(text, kLonBlank, 3, 180, p.lon, p.lon_fraction, p.ew)) return false;
    Entry e{ValueEntry::make(entry_mode::kTime, QStringLiteral("POSITION INPUT"), QStringLiteral("TIME:"), kTimeBlank,
                             kTimePattern)};
    if (p.has_time()) e.value.text = digits(p.hour, 2) + ':' + digits(p.minute, 2);
    e.accept = [this](const QString& t) { return accept_time(t); };
    e.back_to = mask().text();
    // No return mask: accept_time moves the mask itself.
    open_entry(mask().text() + "|PTIME", e);
    return true;
}

bool MenuScreens::accept_time(const QString& text) {
    AukletPosition& p = edited_position();
    if (text == kTimeBlank) {
        p.hour = -1;
    } else {
        // Any "-" left means a digit was not typed.
        if (text.contains('-')) return false;
        const int hour = text.left(2).toInt(), minute = text.mid(3, 2).toInt();
        if (hour >= 24 || minute >= 60) return false;
        p.hour = hour;
        p.minute = minute;
    }
    // Comparing addresses tells whether the own position was edited.
    if (&p == &d_.position_) {
        mask().set(QStringLiteral("M1"));
    } else {   // a call's position: back to the page that asked for it
        mask().set(without_last(mask(), 3));
    }
    return true;
}

// ---- address book ------------------------------------------------------------------------

namespace {
// The second segment picks the table: "M1|GID..." is the group book, "M1|IID..." the individual
// one.
bool group_book(const MaskPath& m) {
    const QStringList segments = m.text().split('|');
    return segments.size() > 1 && segments[1].startsWith('G');
}
}  // namespace

void MenuScreens::book_start() {
    AddressBook& book = d_.station_.book();
    // Each opening sorts the table, resets the cursor and scroll to the top and drops entries left
    // from an earlier visit.
    compact_and_sort(group_book(mask()) ? book.groups : book.individuals);
    book_first_ = book_row_ = book_band_ = 0;
    entries_.clear();
    mask().append(QStringLiteral("A"));
}

void MenuScreens::book_list() {
    const bool group = group_book(mask());
    AddressTable& table = group ? d_.station_.book().groups : d_.station_.book().individuals;
    const bool empty = address_count(table) == 0;
    // Six labels; with an empty book, EDIT and DEL are blank, so their soft keys do nothing.
    const QStringList labels = QString::fromLatin1(empty ? "ADD||||EXIT|BACK" : "ADD|EDIT|DEL||EXIT|BACK").split('|');
    const int selected = book_first_ + book_row_;
    const auto named = [&](int i) { return i >= 0 && i < kAddressEntries && !table[i].name.isEmpty(); };
    const int k = key();
    if (k >= code::kSoft1 && k < code::kSoft1 + 4) {
        use_key();
        // Soft keys index the labels from book_band_, wrapping at six: with band 4, soft keys 1-3
        // give EXIT, BACK and ADD.
        const QString label = labels[(k - code::kSoft1 + book_band_) % labels.size()];
        if (label == QLatin1String("EXIT")) return mask().clear();
        if (label == QLatin1String("BACK")) return mask().set(QStringLiteral("M1"));
        if (!label.isEmpty()) return mask().append('|' + label);
    }
    switch (k) {
    case code::kRight: book_band_ = (book_band_ + 1) % labels.size(); break;
    case code::kLeft: book_band_ = (book_band_ + labels.size() - 1) % labels.size(); break;
    case code::kDown:
        // Down moves only onto a named entry, scrolling once the cursor is on the fifth row.
        if (named(selected + 1)) {
            if (book_row_ < kBookRows - 1) ++book_row_;
            else ++book_first_;
        }
        break;
    case code::kUp:
        if (book_row_ > 0) --book_row_;
        else if (book_first_ > 0) --book_first_;
        break;
    case code::kClear: return use_key(), mask().set(QStringLiteral("M1"));
    default: break;
    }
    // Any other key is consumed here as well.
    use_key();
    clear_picture();
    DisplayCanvas& c = d_.canvas_;
    draw_title_bar(c, group ? QStringLiteral("Group ID") : QStringLiteral("Individual ID"), true);
    for (int row = 0; row < kBookRows; ++row) {
        const int i = book_first_ + row;
        if (i >= kAddressEntries) break;
        // Only a named row under the cursor is shown inverse, 16 pixels tall at y 16(row+1).
        const bool inverse = row == book_row_ && named(i);
        if (inverse) c.fill(span(3, 16 * (row + 1), kDisplayWidth - 2, 16 * (row + 2)));
        c.text(8, 16 * (row + 1), table[i].name, sans(8), inverse ? Ink::Background : Ink::Foreground);
    }
    std::vector<BandLabel> band;
    for (const QString& l : labels) band.push_back({l});
    draw_band(c, band, book_band_);
    title_ = group ? QStringLiteral("Group ID") : QStringLiteral("Individual ID");
}

void MenuScreens::book_entry_start() {
    const bool group = group_book(mask());
    const bool edit = mask().last() == QLatin1String("EDIT");
    const AddressTable& table = group ? d_.station_.book().groups : d_.station_.book().individuals;
    Entry e{group ? ValueEntry::make(entry_mode::kMmsi, title_, QStringLiteral("MMSI"), QStringLiteral("0--------"),
                                     QStringLiteral(" 99999999"))
                  : ValueEntry::make(entry_mode::kMmsi, title_, QStringLiteral("MMSI"), QStringLiteral("---------"),
                                     QStringLiteral("999999999"))};
    // The stored MMSI is padded with "-" or cut to nine characters.
    if (edit) e.value.text = table[book_first_ + book_row_].mmsi.leftJustified(9, '-', true);
    e.accept = [group](const QString& t) { return valid_mmsi(t, group); };
    e.return_mask = QStringLiteral("|A");
    // Back drops the "EDIT" or "ADD" segment.
    e.back_to = without_last(mask(), 1);
    const QString at = mask().text() + "|INPUT";
    open_entry(at, e);
    mask().set(at);
}

void MenuScreens::book_name_start() {
    const bool group = group_book(mask());
    // Matched anywhere in the path, since further segments follow "|EDIT" by the time the name is
    // entered.
    const bool edit = mask().text().contains(QLatin1String("|EDIT|"));
    const AddressTable& table = group ? d_.station_.book().groups : d_.station_.book().individuals;
    Entry e{ValueEntry::make(entry_mode::kLetters, title_, QStringLiteral("NAME"), QString(kNameLength, ' '),
                             QString(kNameLength, 'C'))};
    // A longer stored name shows only its first nine characters.
    if (edit) e.value.text = table[book_first_ + book_row_].name.left(kNameLength).leftJustified(kNameLength, ' ');
    e.return_mask = QStringLiteral("|V");
    const QString at = mask().text() + "|INPUT";
    e.back_to = without_last(MaskPath(at), 2);
    open_entry(at, e);
    mask().set(at);
}

void MenuScreens::book_store() {
    const bool group = group_book(mask());
    const bool edit = mask().text().contains(QLatin1String("|EDIT|"));
    AddressTable& table = group ? d_.station_.book().groups : d_.station_.book().individuals;
    // The MMSI entry is keyed three segments up and the name entry one up; value gives an empty
    // default when a key is absent.
    const QString mmsi = entries_.value(without_last(mask(), 3)).value.text;
    const QString shown_name = entries_.value(without_last(mask(), 1)).value.text;
    AddressEntry* target = nullptr;
    if (edit) {
        target = &table[std::clamp(book_first_ + book_row_, 0, kAddressEntries - 1)];
    } else {
        const auto free = std::find_if(table.begin(), table.end(), [](const AddressEntry& a) { return a.name.isEmpty(); });
        // With no free slot, nothing is stored, yet the entries are cleared and the list comes
        // back.
        if (free != table.end()) target = &*free;
    }
    if (target) {
        // A longer stored name comes back whole when its nine shown characters were left as they were.
        const bool unchanged = edit && shown_name == target->name.left(kNameLength).leftJustified(kNameLength, ' ');
        if (!unchanged) target->name = trimmed_right(shown_name);
        target->mmsi = mmsi;
        compact_and_sort(table);
    }
    entries_.clear();
    // Returning to the list path makes book_start sort and reset it again.
    mask().set(group ? QStringLiteral("M1|GID") : QStringLiteral("M1|IID"));
}

void MenuScreens::book_delete() {
    clear_picture();
    draw_title_bar(d_.canvas_, title_, true);
    // The pass repeats while the mask changes, so the confirmation page runs in the same event.
    mask().append(QStringLiteral("|A"));
}

void MenuScreens::book_delete_confirm() {
    const bool group = group_book(mask());
    AddressTable& table = group ? d_.station_.book().groups : d_.station_.book().individuals;
    const int k = key();
    // Soft keys 1 and 2 under OK clear the selected slot; 3 and 4 under CANCEL drop two segments.
    if (k == code::kSoft1 || k == code::kSoft1 + 1) {
        use_key();
        table[std::clamp(book_first_ + book_row_, 0, kAddressEntries - 1)] = AddressEntry{};
        compact_and_sort(table);
        return mask().set(group ? QStringLiteral("M1|GID") : QStringLiteral("M1|IID"));
    }
    if (k == code::kSoft1 + 2 || k == code::kSoft1 + 3) return use_key(), mask().set(without_last(mask(), 2));
    clear_picture();
    DisplayCanvas& c = d_.canvas_;
    draw_title_bar(c, title_, true);
    c.box(span(4, 20, kDisplayWidth - 4, 84));
    c.text(32, 42, QStringLiteral("ARE YOU SURE?"), sans(10));
    draw_two_cell_band(c, QStringLiteral("OK"), QStringLiteral("CANCEL"));
}

// ---- channel name ---------------------------------------------------------------------------

void MenuScreens::channel_name_start() {
    // The current name is cut or padded to ten characters.
    const QString name = d_.channel_name().left(kChannelNameLength).leftJustified(kChannelNameLength, ' ');
    Entry e{ValueEntry::make(entry_mode::kLetters, title_, QStringLiteral("NAME:"), name, QString(kChannelNameLength, 'C'))};
    e.return_mask = QStringLiteral("V");
    const QString at = mask().text() + "|INPUT";
    // An empty back_to sets an empty mask.
    e.back_to = QString();
    open_entry(at, e);
    mask().set(at);
}

void MenuScreens::channel_name_store() {
    // Read under a fixed key, so the value is found only when the name entry was opened at mask
    // "CHANNAME".
    const QString name = trimmed_right(entries_.value(QStringLiteral("CHANNAME|INPUT")).value.text);
    entries_.remove(QStringLiteral("CHANNAME|INPUT"));
    // Only favourite indices 1 to kFavouriteChannels keep a name, stored as "NAME3" for index 3;
    // any other is dropped, but the channel screen still comes back.
    if (d_.index_ >= 1 && d_.index_ <= kFavouriteChannels)
        d_.settings().set_text(kController, QStringLiteral("NAME") + QString::number(d_.index_), name);
    d_.leave_to_channel_screen();
}

}  // namespace navlo::auklet
