// Help pages: program folder + "Hilfe/<FOLDER>/" + topic (+ ".htm" or ".html"),
// shown in the program's own help window.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace navlo {

// The first existing file of folder + topic, + ".htm", + ".html"; empty when none.
QString find_help_page(const QString& program_folder, const QString& help_folder, const QString& topic);

// Opens the page or shows the German error box for a missing one. `open_file`
// defaults to the help window; another opener reports false when it failed.
void show_help_page(QWidget* parent, const QString& help_folder, const QString& topic,
                    const std::function<bool(const QString& file)>& open_file = {});

}  // namespace navlo
