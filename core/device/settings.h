// The settings of one trainer instance: a table of keys with their types and
// defaults (the schema), and the values read from the instance's INI file.
// A missing or empty file is a valid configuration. Values changed in memory
// are written by save(); store_*() write one value to the file at once.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

#include <climits>

namespace navlo {

enum class SettingType { Text, Int, Bool };

struct SettingDef {
    QString section;
    QString key;
    SettingType type = SettingType::Text;
    QString default_value;   // Bool: "Ja"/"Nein"; Int: decimal text; null: no default (kept only when stored)
    int max_len = 255;       // Text only
    int min_int = INT_MIN;   // Int only: a value read from the file is brought into min_int..max_int
    int max_int = INT_MAX;
};

class SettingsSchema {
public:
    void add(const SettingDef& def);   // replaces an entry with the same section and key
    void remove(const QString& section, const QString& key);
    const SettingDef* find(const QString& section, const QString& key) const;
    const QVector<SettingDef>& entries() const { return defs_; }

private:
    QVector<SettingDef> defs_;
};

// Gannet's complete key list; the other trainers start from it and extend or reduce it.
SettingsSchema gannet_settings_schema(QChar instance_digit);

// "GANNET1.INI" and the like.
QString settings_file_name(const QString& program, QChar instance_digit);

class Settings {
public:
    Settings(SettingsSchema schema, QString path);

    const QString& path() const { return path_; }
    const SettingsSchema& schema() const { return schema_; }

    void load();        // every key of the schema; defaults for what is missing
    bool save();        // writes the values changed in memory since load
    bool unsaved() const { return !dirty_.isEmpty(); }   // changed in memory since the last save

    // False for a key with no default that the file does not hold.
    bool has(const QString& section, const QString& key) const;
    QString text(const QString& section, const QString& key) const;
    int integer(const QString& section, const QString& key) const;
    bool flag(const QString& section, const QString& key) const;

    void set_text(const QString& section, const QString& key, const QString& value);
    void set_int(const QString& section, const QString& key, int value);
    void set_flag(const QString& section, const QString& key, bool value);

    // Set in memory for this run only; never written by save().
    void set_text_for_session(const QString& section, const QString& key, const QString& value);
    void set_flag_for_session(const QString& section, const QString& key, bool value);

    // Set in memory and write to the file at once.
    void store_text(const QString& section, const QString& key, const QString& value);
    void store_int(const QString& section, const QString& key, int value);
    void store_flag(const QString& section, const QString& key, bool value);

    // Reads one key from the file now, bypassing memory (with the schema's default).
    QString read_now(const QString& section, const QString& key) const;
    bool read_flag_now(const QString& section, const QString& key) const;

private:
    static QString id(const QString& section, const QString& key);
    const SettingDef& def(const QString& section, const QString& key) const;
    void set(const QString& section, const QString& key, const QString& canonical);
    void write_through(const QString& section, const QString& key);

    SettingsSchema schema_;
    QString path_;
    QHash<QString, QString> values_;   // canonical text by lower-case "section/key"
    QSet<QString> dirty_;
};

// Size of gannet's device window when no size is stored.
struct ControllerSize {
    int width, height;
};
ControllerSize controller_initial_size(int screen_width);                            // 456 x 325 or 360 x 260
int controller_default_height(int frame_height);                                    // "CTR_HEIGHT"
int controller_default_width(int frame_height, int device_height);                  // "CTR_WIDTH"

// Channel names of the channel list (positions 1..56), as shown in the display.
QString default_channel_name(int position);

}  // namespace navlo
