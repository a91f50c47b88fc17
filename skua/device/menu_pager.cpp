// The call pager as a menu: NEXT walks the pages the call shows; opened for
// editing, CLR changes the field of the page shown and moves on.
#include "call_menus.h"

#include "call_pager.h"

#include <optional>

namespace navlo::skua {

namespace {

using K = CallKind;

// Page numbers as pager_page and next_pager_page count them; pages 1 and 2 have no editor here.
enum Page { kAddressPage = 3, kDistressPage = 4, kPriorityPage = 5, kPositionPage = 6, kCommunicationPage = 7,
            kInformationPage = 8, kLastPage = 9 };

}  // namespace

void CallMenus::pager(SkuaCall& c, bool editable) {
    int page = 1;
    for (;;) {
        const PagerScreen s = pager_page(c, page, state(), dev_.natures());
        const std::uint8_t k = ask(s.line1, s.line2);
        // ENT closes the pager, as do unwinding keys.
        if (k == kEnt || unwinds(k)) break;
        if (k == kNext) {
            page = next_pager_page(c, page);
            continue;
        }
        // A read-only pager ignores CLR.
        if (k != kClr || !editable) continue;

        const K kind = call_kind(c).kind;
        std::optional<std::uint8_t> edit;
        switch (page) {
        case kAddressPage:
            edit = kind == K::GeographicArea ? area_entry(c)
                   : kind == K::Group        ? dev_.enter_group_address(c)
                                             : dev_.enter_address(c);
            break;
        case kDistressPage: edit = dev_.enter_distress_mmsi(c); break;
        case kPriorityPage:
            // A distress call that has a nature edits that nature on its priority page; dialphone
            // and medical transport calls have no priority to edit.
            if (c.category == 5 && c.nature != kNoNature) edit = select_nature(c, dev_.natures().count());
            else if (kind != K::Dialphone && kind != K::MedicalTransport) edit = select_priority(c);
            break;
        case kPositionPage: edit = edit_position(c.position); break;
        case kCommunicationPage: edit = select_communication_type(c); break;
        case kInformationPage: edit = select_information(c); break;
        case kLastPage: edit = kind == K::Dialphone ? dev_.enter_telephone(c) : dev_.enter_working_channel(c); break;
        default: break;
        }
        // A page without an editor stays shown.
        if (!edit) continue;
        if (unwinds(*edit)) break;
        // After an edit that ends with a key that does not unwind, the pager moves to the next
        // page.
        page = next_pager_page(c, page);
    }
    // The group address is checked on every way out, whether or not the pager was editable.
    if (call_kind(c).kind == K::Group) check_group_address(c);
}

}  // namespace navlo::skua
