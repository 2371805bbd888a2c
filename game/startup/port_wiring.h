#pragma once
// The one place that fills the ports: each lower folder declares what it asks of a higher one (a port), and the game
// is wired here, at start-up, before its screens are built. Filling twice replaces the ports with fresh ones.
namespace game {

// Fills every port of the game with the module that answers it.
void WireGamePorts();

// The fillings, one file each (called by WireGamePorts).
void WireAnalyticsPorts();
void WireDataPorts();
void WireLevelPorts();
void WireScreenPorts();
void WireShopPorts();

}  // namespace game
