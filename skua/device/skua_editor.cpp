// The field editor: the user fills in the underscores of a template on the
// display, position by position, as the masks allow; an MMSI or telephone
// field can be recalled from its directory by a name prefix or by number.
#include "skua_device.h"

#include "device/basetools.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace navlo::skua {

namespace {

// What a cell accepts: any digit, only 1..8, one of the rule's two key/letter pairs, or the first
// character of a multi-tap group.
enum class Takes { Digit, DigitOneToEight, Letters, MultiTap };
// How ENT acts in a cell: ignored, ends the editor, or ends it only when the cursor is on the very
// first cell.
enum class EntRule { Ignored, Ends, EndsAtFirst };
enum class Directory { None, Mmsi, Telephone };

struct KeyLetter {
    int key;
    QChar letter;
};

// What one mask character takes. Digits of a run of the same mask character,
// padded with zeros to the run's length, may not exceed `run_limit` (0: any),
// which keeps degrees, minutes and hours completable at every digit.
struct MaskRule {
    QChar mask;
    Takes takes;
    int run_limit = 0;
    std::array<KeyLetter, 2> letters{};
    EntRule ent = EntRule::Ignored;
    // When set, NEXT in such a cell ends the editor and returns kNext instead of cycling a
    // multi-tap letter.
    bool next_ends = false;
    Directory directory = Directory::None;
};

// A mask character missing here (a space, say) makes no cell, so that column stays fixed text.
// Example with run_limit 90 on a two-cell 'P' run: typing 9 gives 90, which is allowed; a
// following 1 would give 91 and is refused.
const MaskRule kMaskRules[] = {
    {'9', Takes::Digit},
    {'8', Takes::Digit, 0, {}, EntRule::Ends},
    {'7', Takes::Digit, 0, {}, EntRule::EndsAtFirst},
    {'.', Takes::DigitOneToEight, 0, {}, EntRule::Ignored, true},
    {'M', Takes::Digit, 59},
    {'P', Takes::Digit, 90},
    {'Q', Takes::Digit, 180},
    {'N', Takes::Letters, 0, {{{2, 'N'}, {8, 'S'}}}},
    {'E', Takes::Letters, 0, {{{4, 'W'}, {6, 'E'}}}},
    {'B', Takes::Letters, 0, {{{1, '1'}, {kDigit0, '0'}}}},
    {'X', Takes::MultiTap},
    {'R', Takes::MultiTap, 0, {}, EntRule::Ignored, false, Directory::Mmsi},
    {'T', Takes::MultiTap, 0, {}, EntRule::Ignored, false, Directory::Telephone},
};

// Linear search; nullptr means the mask character is not editable.
const MaskRule* rule_for(QChar mask) {
    for (const MaskRule& r : kMaskRules)
        if (r.mask == mask) return &r;
    return nullptr;
}

// The characters of a digit key, stepped through by NEXT.
const char* const kTapGroups[10] = {"0", "1ABC", "2DEF", "3GHI", "4JKL", "5MNO", "6PQR", "7STU", "8VWX", "9YZ "};

// In a "time" line the first two positions are the hour, the next two the minutes.
constexpr int kHourLimit = 23;
constexpr int kMinuteLimit = 59;

// Highest number recall_by_number recalls directly; a larger typed number waits for a confirmation
// key instead.
constexpr int kLastDirectoryNumber = kDirectorySize - 1;   // the entries show as "M00".."M24"
constexpr int kMinRecallTelephoneChars = 3;

}  // namespace

class FieldEditor {
public:
    FieldEditor(SkuaDevice& dev, int mode, const QString& mask1, const QString& mask2, bool ent_at_marked)
        : dev_(dev), ent_at_marked_(ent_at_marked) {
        collect_cells({mask1, mask2});
        cur_ = mode == 3 ? int(cells_.size()) : mode == 2 ? first_on_line(2) : 0;
    }

    // Each pass redraws the cursor, then returns unwinding keys at once before any editing. Other
    // keys go to the final-state or editing handler, and the loop ends when that handler yields a
    // key to return.
    std::uint8_t run() {
        for (;;) {
            show_cursor();
            const std::uint8_t k = dev_.wait_key();
            if (unwinds(k)) return k;
            const std::optional<std::uint8_t> end = final_state() ? final_key(k) : editing_key(k);
            if (end) return *end;
        }
    }

private:
    // run_first groups the cells whose digits run_allows reads as one number. run_limit starts as
    // the rule's limit but is replaced on time lines.
    struct Cell {
        int line, column;
        const MaskRule* rule;
        int run_first;   // index of the first cell of its run
        int run_limit;
    };

    // Masks are padded or cut to the display width. On a line whose shown text starts with "time",
    // the first four cells form two pairs whatever their mask: on_line % 2 points cell 1 back to
    // cell 0 and cell 3 back to cell 2, with hour and minute limits. Elsewhere a cell joins the
    // previous run only if it is on the same line, in the adjacent column and has the same rule.
    void collect_cells(const std::array<QString, 2>& masks) {
        for (int line = 1; line <= kDisplayLines; ++line) {
            const QString mask = masks[line - 1].leftJustified(kDisplayColumns, ' ').left(kDisplayColumns);
            const bool time_line = dev_.line(line).startsWith(QLatin1String("time"));
            int on_line = 0;
            for (int col = 1; col <= kDisplayColumns; ++col) {
                const MaskRule* rule = rule_for(mask[col - 1]);
                if (!rule) continue;
                Cell cell{line, col, rule, int(cells_.size()), rule->run_limit};
                if (time_line && on_line < 4) {
                    cell.run_limit = on_line < 2 ? kHourLimit : kMinuteLimit;
                    cell.run_first = int(cells_.size()) - on_line % 2;
                } else if (!cells_.empty()) {
                    const Cell& prev = cells_.back();
                    if (prev.line == line && prev.column == col - 1 && prev.rule == rule) cell.run_first = prev.run_first;
                }
                cells_.push_back(cell);
                ++on_line;
            }
        }
    }

    // Returns cells_.size() when the line has no cell, which puts the editor straight into the
    // final state.
    int first_on_line(int line) const {
        for (int i = 0; i < int(cells_.size()); ++i)
            if (cells_[i].line == line) return i;
        return int(cells_.size());
    }

    bool final_state() const { return cur_ >= int(cells_.size()); }
    QChar char_at(int i) const { return dev_.display_.char_at(cells_[i].line, cells_[i].column); }
    void put(int i, QChar c) { dev_.display_.set_char(cells_[i].line, cells_[i].column, c); }

    // In the final state the cursor is hidden but keeps its last position. The display is
    // refreshed on every key, but the host is told only when visibility or position actually
    // changed.
    void show_cursor() {
        TextDisplay& d = dev_.display_;
        const bool active = !final_state();
        const int line = active ? cells_[cur_].line : d.cursor_line();
        const int column = active ? cells_[cur_].column : d.cursor_column();
        const bool moved = active != d.cursor_active() || line != d.cursor_line() || column != d.cursor_column();
        d.set_cursor_active(active);
        d.set_cursor(line, column);
        dev_.refresh_display();
        if (moved) dev_.host_.display_changed();
    }

    // ---- editing ----

    std::optional<std::uint8_t> editing_key(std::uint8_t k) {
        // In a directory field a digit or ENT first tries a recall by the letters already typed;
        // when that succeeds the key is consumed.
        const Cell& cell = cells_[cur_];
        if (cell.rule->directory != Directory::None && (digit_of(k) >= 0 || k == kEnt) && recall_by_prefix())
            return std::nullopt;
        switch (k) {
        case kEnt: {
            if (cell.rule->directory != Directory::None)
                if (const auto r = recall_by_number(); r) return *r ? r : std::nullopt;
            const bool first = cur_ == 0;
            if (cell.rule->ent == EntRule::Ends || (cell.rule->ent == EntRule::EndsAtFirst && first) ||
                (ent_at_marked_ && first))
                return kEnt;
            return std::nullopt;
        }
        case kClr:
            // At cell 0 nothing is erased; otherwise the cursor steps back and that cell is
            // blanked with '_'.
            if (cur_ > 0) put(--cur_, '_');
            tap_.reset();
            return std::nullopt;
        case kNext:
            if (cell.rule->next_ends) return kNext;
            cycle_tap();
            return std::nullopt;
        default:
            take_character(k);
            return std::nullopt;
        }
    }

    // A key the cell's rule does not accept is ignored and the cursor stays. A multi-tap cell
    // first receives the key's own digit, and the entry is remembered so NEXT can step on from it.
    void take_character(std::uint8_t k) {
        const Cell& cell = cells_[cur_];
        const int digit = digit_of(k);
        std::optional<QChar> c;
        switch (cell.rule->takes) {
        case Takes::Digit:
            if (digit >= 0 && run_allows(digit)) c = QChar('0' + digit);
            break;
        case Takes::DigitOneToEight:
            if (digit >= 1 && digit <= 8) c = QChar('0' + digit);
            break;
        case Takes::Letters:
            for (const KeyLetter& kl : cell.rule->letters)
                if (kl.key == k) c = kl.letter;
            break;
        case Takes::MultiTap:
            if (digit >= 0) c = QChar(kTapGroups[digit][0]);
            break;
        }
        if (!c) return;
        put(cur_, *c);
        if (cell.rule->takes == Takes::MultiTap) tap_ = Tap{cur_, digit, 0};
        else tap_.reset();
        ++cur_;
    }

    // Reads the whole run as one number: cells before the cursor from the display, the cursor cell
    // as the new digit, later cells as 0. Non-digits count as 0 through max. Example on a time
    // line's hour pair: 3 gives 30 > 23 and is refused; 2 gives 20, then 4 gives 24 and is
    // refused. The loop relies on a run's cells being contiguous in cells_.
    bool run_allows(int digit) const {
        const Cell& cell = cells_[cur_];
        if (cell.run_limit == 0) return true;
        int value = 0;
        for (int i = cell.run_first; i < int(cells_.size()) && cells_[i].run_first == cell.run_first; ++i) {
            const int d = i < cur_ ? char_at(i).digitValue() : i == cur_ ? digit : 0;
            value = value * 10 + std::max(d, 0);
        }
        return value <= cell.run_limit;
    }

    // NEXT gives the next character of the group of the character just entered.
    void cycle_tap() {
        // Cycles only when the last multi-tap entry is the cell directly behind the cursor. Steps
        // wrap modulo the group size, so group "9YZ " goes 9, Y, Z, space, 9.
        if (!tap_ || tap_->cell != cur_ - 1) return;
        const QString group = QString::fromLatin1(kTapGroups[tap_->digit]);
        tap_->step = (tap_->step + 1) % int(group.size());
        put(tap_->cell, group[tap_->step]);
    }

    // ---- the final state ----

    std::optional<std::uint8_t> final_key(std::uint8_t k) {
        // ENT ends. CLR undoes any recall, then reopens the last cell blanked. Unlike editing,
        // this state has no field-specific ENT rule.
        switch (k) {
        case kEnt: return kEnt;
        case kClr:
            leave_recall();
            if (!cells_.empty()) put(cur_ = int(cells_.size()) - 1, '_');
            tap_.reset();
            return std::nullopt;
        case kNext:
            // NEXT keeps cycling a just-entered multi-tap letter; otherwise, after a recall, it
            // drops the recalled text and returns to the last cell without blanking it.
            if (tap_ && tap_->cell == cur_ - 1) cycle_tap();
            else if (recalled_) {
                leave_recall();
                cur_ = int(cells_.size()) - 1;
            }
            return std::nullopt;
        default:
            // Any other key drops a recalled name from an MMSI field.
            if (!cells_.empty() && cells_.back().rule->directory == Directory::Mmsi) cut_after_field();
            return std::nullopt;
        }
    }

    // Columns are 1-based, so left(column) keeps the text up to and including the last cell and
    // drops whatever a recall wrote after it.
    void cut_after_field() {
        const Cell& last = cells_.back();
        dev_.set_line(last.line, dev_.line(last.line).left(last.column));
    }

    void leave_recall() {
        if (!recalled_) return;
        recalled_ = false;
        cut_after_field();
    }

    // ---- directory recall ----

    // The field the cursor is in: first and one-past-last cell.
    std::pair<int, int> current_field() const {
        // Extends both ways over cells on the cursor's line with the same directory kind;
        // adjacency and mask character are not checked.
        int first = cur_, end = cur_ + 1;
        const auto same = [&](int i) {
            return cells_[i].line == cells_[cur_].line && cells_[i].rule->directory == cells_[cur_].rule->directory;
        };
        while (first > 0 && same(first - 1)) --first;
        while (end < int(cells_.size()) && same(end)) ++end;
        return {first, end};
    }

    // The characters from the field's first cell up to, but not including, the cursor.
    QString typed() const {
        QString t;
        for (int i = current_field().first; i < cur_; ++i) t += char_at(i);
        return t;
    }

    Directory directory() const { return cells_[cur_].rule->directory; }
    QString entry_name(int i) const {
        const DeviceState& s = dev_.state_;
        return trim_blanks(directory() == Directory::Mmsi ? s.mmsi_names[i] : s.telephone_names[i]);
    }
    QString entry_number(int i) const {
        const DeviceState& s = dev_.state_;
        return trim_blanks(directory() == Directory::Mmsi ? s.mmsi_numbers[i] : s.telephone_numbers[i]);
    }

    // Typed letters that name exactly one entry recall it.
    bool recall_by_prefix() {
        const QString prefix = typed();
        // An empty prefix or a leading digit is left to recall_by_number. Telephone entries with
        // fewer than three number characters are skipped, and MMSI entries with an empty number
        // are skipped too.
        if (prefix.isEmpty() || prefix[0].isDigit()) return false;
        const int min_number = directory() == Directory::Telephone ? kMinRecallTelephoneChars : 1;
        int found = -1;
        for (int i = 0; i < kDirectorySize; ++i) {
            if (entry_number(i).size() < min_number || !entry_name(i).startsWith(prefix, Qt::CaseInsensitive))
                continue;
            // A second match makes the prefix ambiguous, so nothing is recalled and the key is
            // handled normally.
            if (found >= 0) return false;
            found = i;
        }
        if (found < 0) return false;
        recall(found);
        return true;
    }

    // A typed number of one or two digits recalls the entry of that number.
    // Empty: not a number (or an empty entry); 0: recalled or waited; else the key that abandons.
    std::optional<std::uint8_t> recall_by_number() {
        const QString t = typed();
        // Only one or two digits count: "7" and "07" both recall entry 7, while "123" or "7A" give
        // nullopt.
        if (t.isEmpty() || t.size() > 2 || !std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }))
            return std::nullopt;
        const int n = t.toInt();
        if (n > kLastDirectoryNumber) {
            const std::uint8_t k = dev_.wait_confirm();
            return unwinds(k) ? k : 0;
        }
        // An entry without a number is treated as if no number had been typed.
        if (entry_number(n).isEmpty()) return std::nullopt;
        recall(n);
        return 0;
    }

    // MMSI fields get number, two spaces and name on the cursor's line; telephone fields rewrite
    // both lines. Either way the editor goes final with recalled_ set, so CLR or NEXT can undo it.
    void recall(int i) {
        if (directory() == Directory::Mmsi) {
            dev_.set_line(cells_[cur_].line, entry_number(i) + QStringLiteral("  ") + entry_name(i));
        } else {
            dev_.set_line(1, QStringLiteral("dialnumber ") + entry_name(i));
            dev_.set_line(2, (QStringLiteral("TN#:") + entry_number(i)).leftJustified(kDisplayColumns, '_'));
        }
        recalled_ = true;
        tap_.reset();
        cur_ = int(cells_.size());
    }

    // The multi-tap entry that NEXT may cycle: the cell written, the digit of its key, and the
    // index of the shown character in that key's group.
    struct Tap {
        int cell;
        int digit;
        int step;
    };

    SkuaDevice& dev_;
    bool ent_at_marked_;
    std::vector<Cell> cells_;
    int cur_ = 0;
    std::optional<Tap> tap_;
    bool recalled_ = false;
};

// keep_waiting_ is forced true while the editor runs and restored afterwards. The cursor is then
// hidden and the host told, whichever key ended the edit.
std::uint8_t SkuaDevice::edit_fields(int mode, const QString& mask1, const QString& mask2, bool ent_at_marked) {
    const bool keep = std::exchange(keep_waiting_, true);
    const std::uint8_t k = FieldEditor(*this, mode, mask1, mask2, ent_at_marked).run();
    keep_waiting_ = keep;
    display_.set_cursor_active(false);
    refresh_display();
    host_.display_changed();
    return k;
}

}  // namespace navlo::skua
