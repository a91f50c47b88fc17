/*
 * Sets Gannet's rules and position source on the shared context, then hands it to the general
 * practice-call builders.
 */
#include "practice_calls.h"

namespace navlo::gannet {

namespace {
void apply_gannet_rules(PracticeContext& ctx) {
    ctx.rules = PracticeRules{4, 13, 0};
    // The lambda captures ctx by reference and dereferences ctx.builder, so the builder must be
    // set and ctx must outlive any use of the position function.
    ctx.position = [&ctx] { return ctx.builder->build(ctx.own_position, ctx.now, ctx.utc_offset, ctx.random); };
}
}  // namespace

CallRecord practice_call(PracticeCall kind, PracticeContext& ctx) {
    apply_gannet_rules(ctx);
    return build_practice_call(kind, ctx);
}

CallRecord practice_answer(PracticeAnswer kind, PracticeContext& ctx) {
    apply_gannet_rules(ctx);
    return build_practice_answer(kind, ctx);
}

QString random_coast_station(int msec, const PracticeRandom& random) {
    return navlo::random_coast_station(msec, random, 4);
}

}  // namespace navlo::gannet
