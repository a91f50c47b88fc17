// The options dialog "Programm-Einstellungen": the device's settings (GPS,
// UTC difference, channel handling, controller version, MMSI hard key,
// plain-text language) on page "Controller", the computer's (tones, colour
// scheme, key style) on page "Computer-Umgebung". It only shows and returns
// the values; the frame stores them.
#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QSpinBox;
class QTabWidget;

namespace navlo::skua {

struct SkuaOptions {
    bool gps = false;
    int utc_difference = 0;       // -23..23
    int channel_handling = 1;     // 1..4
    int controller_version = 1;   // 0 old, 1 new
    bool hardware_key = false;
    int text_language = 2;        // 1 German, 2 English
    bool tones = true;
    bool standard_colours = true;
    bool three_d = true;
    bool operator==(const SkuaOptions&) const = default;
};

class Tfrm_optionen : public QDialog {
    Q_OBJECT
public:
    Tfrm_optionen(const SkuaOptions& options, bool english, QWidget* parent = nullptr);

    SkuaOptions options() const;
    // The help page of the open tab.
    QString help_topic() const;

    // For tests: the controls by what they stand for.
    QCheckBox* gps_box() const { return gps_; }
    QSpinBox* utc_box() const { return utc_; }
    QButtonGroup* channel_group() const { return channel_; }
    QButtonGroup* version_group() const { return version_; }
    QCheckBox* hardware_key_box() const { return hardware_key_; }
    QGroupBox* language_box() const { return language_box_; }
    QButtonGroup* language_group() const { return language_; }
    QCheckBox* tones_box() const { return tones_; }
    QButtonGroup* colours_group() const { return colours_; }
    QButtonGroup* keys_group() const { return keys_; }
    QTabWidget* pages() const { return pages_; }

private:
    QTabWidget* pages_;
    QCheckBox* gps_;
    QSpinBox* utc_;
    QButtonGroup* channel_;
    QButtonGroup* version_;
    QCheckBox* hardware_key_;
    QGroupBox* language_box_;
    QButtonGroup* language_;
    QCheckBox* tones_;
    QButtonGroup* colours_;
    QButtonGroup* keys_;
};

}  // namespace navlo::skua
