// The radio's list menus: a title, "|"-separated items and a style that
// fixes the rows shown, where the text starts and what frames it. Items
// carry their own marks: "label^value" puts the value flush right, a
// trailing ">" a submenu triangle, a leading "~" the check mark of the
// current choice, and in the envelope styles a leading "R"/"U" an open or
// closed envelope.
#pragma once

#include "display_list.h"

#include <QStringList>

namespace navlo::auklet {

// The items of "a|b|c"; a closing "|" adds no item.
QStringList menu_items(const QString& items);

struct ListMenu {
    ListMenu(QString t, QStringList i, int s) : title(std::move(t)), items(std::move(i)), style(s) {}

    QString title;
    QStringList items;
    int style = 0;          // 0..6
    QString subtitle;       // style 5
    int min_index = 0;      // items above it cannot be selected

    int count() const { return int(items.size()); }
    int rows() const;       // visible rows of the style
};

struct ListState {
    int first = 0;          // first visible item
    int selected = 0;
};

// What a key did to a list.
enum class ListKey { None, Moved, Open, Exit, Back };

// Up ("&") and down ("(") move the selection within the items; ENT or soft
// key 4 opens, soft key 1 exits, soft key 2 or CLEAR goes back.
ListKey list_key(const ListMenu& menu, ListState& state, int key);
// Brings a state inside the list (a list may have become shorter) and
// scrolls so that the selection is visible.
void keep_inside(const ListMenu& menu, ListState& state);

void draw_list(DisplayCanvas& c, const ListMenu& menu, const ListState& state);

}  // namespace navlo::auklet
