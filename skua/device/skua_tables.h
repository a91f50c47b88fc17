// The texts the skua device shows for its codes. Every screen, the plain
// text and the lists ask these tables; a code outside a table reads "unknown".
#pragma once

#include <QString>

namespace navlo::skua {

// Old (0) and new (1) controller versions differ in the natures of distress.
inline constexpr int kOldVersion = 0;
inline constexpr int kNewVersion = 1;

// The three forms of the natures of distress follow the controller version.
class NatureTables {
public:
    explicit NatureTables(int controller_version = kNewVersion) { set_controller_version(controller_version); }
    // Rewrites the three nature tables (old version: 10 natures, new: 12).
    void set_controller_version(int version);
    int count() const { return count_; }
    QString long_name(int nature) const;      // selection and plain text
    QString short_name(int nature) const;     // lists
    QString display_name(int nature) const;   // line 2 after "distress "

private:
    int count_ = 0;
    const char* const* long_ = nullptr;
    const char* const* short_ = nullptr;
    const char* const* display_ = nullptr;
};

QString unknown_text();

QString category_name(int category);            // 1..5
QString call_type_name(int type);               // 1..4
QString special_call_name(int subtype);         // 1..8
QString short_call_name(int index);             // 1..16
QString communication_type_name(int code);      // 0..10
QString information_name(int code);             // 0..10, data modulations at 3..10
QString reason_name(int code);                  // 0..4
QString answer_name(int index);                 // 1..4
QString month_name(int month);                  // 1..12

}  // namespace navlo::skua
