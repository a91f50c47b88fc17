// The call pager's nine pages: which of them a call shows, in what order,
// and what each says. The pager itself (showing, editing) is a menu.
#pragma once

#include "device_state.h"
#include "skua_tables.h"

namespace navlo::skua {

inline constexpr int kPagerPages = 9;

// Whether `call` shows page 1..9 at all.
bool pager_shows(const SkuaCall& call, int page);
// The page NEXT goes to from `page`: the next page shown, after the last back to 1.
int next_pager_page(const SkuaCall& call, int page);

struct PagerScreen {
    QString line1, line2;
};
// Page 1..9 of `call`; names come from the directories of `state`.
PagerScreen pager_page(const SkuaCall& call, int page, const DeviceState& state, const NatureTables& natures);

// Two-digit day, month name, four-digit year and hh:mm:ss.
QString date_time_text(const CallTime& t);
// "54N 007E    v05  h10": an area's reference point and its extent.
QString area_text(const SkuaCall& call);

}  // namespace navlo::skua
