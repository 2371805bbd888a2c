/*
 * Keeps at most one module in a file-level pointer; its initialisation hook asks the partner
 * adapter for an id and stores the first non-empty answer.
 */
#include "services/analytics/cost_attribution.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"

namespace services {
namespace {
std::unique_ptr<CostAttribution> g_module;
engine::StaticReset g_reset([] { g_module.reset(); });
}  // namespace

CostAttribution* CostAttribution::Instance() { return g_module.get(); }

CostAttribution& CostAttribution::Create(Partner partner) {
    g_module = std::make_unique<CostAttribution>();
    g_module->partner_ = std::move(partner);
    return *g_module;
}

void CostAttribution::Destroy() { g_module.reset(); }

void CostAttribution::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    engine::Log::Info("CostAttribution: initialised");
    if (!partner_) return;
    // The callback looks the module up again instead of capturing `this`: the partner may answer
    // after `Destroy`, when `Instance` is null and the id is dropped.
    partner_([](const std::string& id) {
        CostAttribution* self = Instance();
        if (!self || id.empty() || !self->attributionId_.empty()) return;
        self->attributionId_ = id;
        engine::Log::Info("CostAttribution: attribution id received");
    });
}

}  // namespace services
