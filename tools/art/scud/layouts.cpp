// SPDX-License-Identifier: GPL-2.0-or-later
// The fourteen settlement layouts: towns and camps along the ground line of
// each Scud mission, drawn back to front. The launcher keeps columns 0..48
// to itself. Each placement gives the strip row its picture stands on; the
// packer turns that into the record's top row from the picture's height.
#include <array>
#include <stdexcept>
#include <string>

#include "art/scud/scud_art.h"

namespace art::scud {
namespace {

// Kinds by name, for readable tables.
enum Settlement {
  kHouse = 1, kTallHouse, kShops, kWaterTower, kApartments, kVilla, kHut, kSchool, kFactory, kHotel, kRadar,
  kPalace, kPetrol, kFuelDepot, kMosque, kDomedHouse, kGarage, kHospital, kRelay, kOffices, kMarket, kTerraceA,
  kTerraceB, kOilTank
};
enum Scenery {
  kRock = 101, kShrub, kBarrels, kSandbags, kCrates, kSignpost, kYoungPalm, kArmyTent, kMarker, kBoulder,
  kOilDrums, kFence, kBarbedWire, kBedouinTent, kDuneRidge, kRockyHill, kBush, kTruck, kStreetLamp, kCityWall,
  kTank, kJeep, kCar, kCamel, kRoadSign, kWell, kTallPalm, kPalmCluster, kOilTanks, kDune, kPalmGrove, kStake,
  kPowerPole, kBarrier, kGuardPost, kFlag, kPipeline, kAntenna, kCarrier, kBunker, kHangar, kStorageTanks,
  kWatchtower, kPylon, kPebble, kRubble, kCypresses, kOutcrop, kDuneLow, kRuinedWall, kHighDune, kMesa,
  kPebbleSmall, kGrass, kTuft, kLowWall, kDish, kFuelTruck, kSapling
};

// Each is made for the backdrop its missions are played over (named in the
// comment).
const std::array<std::vector<Placement>, kLayouts> kLayoutTable = {{
    // 0: mission 2 (backdrop 5), a gulf coast city at noon.
    {{kTallPalm, 100, 52, 47}, {kApartments, 100, 56, 46}, {kHotel, 100, 86, 47}, {kHouse, 100, 112, 47},
      {kHospital, 100, 134, 47}, {kWaterTower, 100, 180, 46}, {kOffices, 100, 194, 47}, {kMarket, 100, 222, 47},
      {kPalmCluster, 100, 252, 47}, {kTallHouse, 100, 262, 47}, {kVilla, 100, 290, 47}, {kCar, 100, 116, 47},
      {kStreetLamp, 100, 178, 47}},
    // 1: mission 3 (backdrop 7), Tel Aviv by the sea at dusk.
    {{kApartments, 100, 54, 47}, {kTerraceA, 100, 82, 47}, {kOffices, 100, 112, 47}, {kHotel, 100, 138, 47},
      {kTallPalm, 100, 150, 47}, {kShops, 100, 166, 47}, {kApartments, 100, 196, 47}, {kTerraceB, 100, 226, 47},
      {kWaterTower, 100, 260, 46}, {kTallHouse, 100, 274, 47}, {kHouse, 100, 298, 47}, {kStreetLamp, 100, 162, 47},
      {kCar, 100, 230, 47}},
    // 2: mission 5 (backdrop 3), Riyadh at night.
    {{kPalace, 100, 52, 47}, {kMosque, 100, 124, 47}, {kOffices, 100, 180, 47}, {kHotel, 100, 206, 47},
      {kMarket, 100, 232, 47}, {kApartments, 100, 266, 47}, {kHouse, 100, 296, 47}, {kPalmCluster, 100, 100, 47},
      {kStreetLamp, 100, 176, 47}, {kCar, 100, 236, 47}},
    // 3: mission 6 (backdrop 2), a supply camp in open desert.
    {{kHighDune, 100, 120, 38}, {kBunker, 100, 236, 40}, {kRadar, 100, 60, 46}, {kHut, 100, 86, 46},
      {kFuelDepot, 100, 108, 47}, {kArmyTent, 100, 140, 46}, {kRelay, 100, 162, 46}, {kGarage, 100, 178, 46},
      {kArmyTent, 100, 202, 47}, {kOilTank, 100, 224, 47}, {kTruck, 100, 254, 47}, {kSandbags, 100, 62, 47},
      {kCarrier, 100, 284, 47}},
    // 4: mission 8 (backdrop 8), a coastal oil town under burning wells.
    {{kStorageTanks, 100, 60, 40}, {kPipeline, 100, 90, 42}, {kOilTank, 100, 150, 47}, {kFactory, 100, 180, 47},
      {kHut, 100, 226, 47}, {kFuelDepot, 100, 248, 47}, {kPetrol, 100, 282, 47}, {kFuelTruck, 100, 100, 47},
      {kBarrels, 100, 140, 47}},
    // 5: mission 9 (backdrop 3), Haifa harbour by night.
    {{kFactory, 100, 54, 47}, {kStorageTanks, 100, 100, 44}, {kApartments, 100, 132, 47}, {kTerraceA, 100, 162, 47},
      {kMosque, 100, 194, 47}, {kTallHouse, 100, 250, 47}, {kHouse, 100, 276, 47}, {kWaterTower, 100, 300, 46},
      {kStreetLamp, 100, 158, 47}, {kCrates, 100, 104, 47}},
    // 6: mission 10 (backdrop 2), an oasis town.
    {{kDuneLow, 100, 60, 36}, {kPalmGrove, 100, 200, 46}, {kDomedHouse, 100, 56, 47}, {kMarket, 100, 78, 47},
      {kVilla, 100, 112, 47}, {kWaterTower, 100, 144, 46}, {kTerraceB, 100, 160, 47}, {kSchool, 100, 194, 47},
      {kHouse, 100, 240, 47}, {kHut, 100, 264, 47}, {kWell, 100, 288, 47}, {kCamel, 100, 300, 47}},
    // 7: mission 12 (backdrop 5), Tabuk air base.
    {{kRockyHill, 100, 220, 34}, {kHangar, 100, 54, 46}, {kRadar, 100, 90, 46}, {kRelay, 100, 114, 46},
      {kFuelDepot, 100, 130, 47}, {kGarage, 100, 160, 47}, {kHospital, 100, 184, 47}, {kWatchtower, 100, 232, 47},
      {kApartments, 100, 254, 47}, {kHut, 100, 284, 47}, {kJeep, 100, 292, 47}, {kFence, 100, 62, 47}},
    // 8: mission 13 (backdrop 3), a border town by night.
    {{kCityWall, 100, 150, 40}, {kHouse, 100, 56, 47}, {kShops, 100, 78, 47}, {kDomedHouse, 100, 108, 47},
      {kPetrol, 100, 128, 47}, {kMosque, 100, 160, 47}, {kTerraceA, 100, 216, 47}, {kHut, 100, 248, 47},
      {kGarage, 100, 270, 47}, {kTallHouse, 100, 292, 47}, {kTruck, 100, 100, 47}},
    // 9: mission 14 (backdrop 2), King Khalid military city.
    {{kHangar, 100, 262, 40}, {kDuneRidge, 100, 160, 46}, {kSchool, 100, 54, 47}, {kApartments, 100, 98, 47},
      {kHospital, 100, 128, 47}, {kOffices, 100, 174, 47}, {kApartments, 100, 200, 47}, {kMosque, 100, 230, 47},
      {kRadar, 100, 286, 47}, {kTank, 100, 92, 47}, {kFlag, 100, 280, 47}},
    // 10: mission 16 (backdrop 7), Tel Aviv again, the southern quarter.
    {{kTallPalm, 100, 50, 47}, {kHotel, 100, 58, 47}, {kOffices, 100, 84, 47}, {kTerraceB, 100, 112, 47},
      {kHospital, 100, 146, 47}, {kSchool, 100, 192, 47}, {kApartments, 100, 236, 47}, {kShops, 100, 266, 47},
      {kHouse, 100, 296, 47}, {kStreetLamp, 100, 142, 47}},
    // 11: mission 17 (backdrop 8), a pumping station on the pipeline.
    {{kRuinedWall, 100, 210, 38}, {kPipeline, 100, 56, 44}, {kOilTank, 100, 56, 47}, {kOilTank, 100, 86, 47},
      {kFactory, 100, 116, 47}, {kRelay, 100, 162, 46}, {kFuelDepot, 100, 176, 47}, {kGarage, 100, 206, 47},
      {kHut, 100, 230, 47}, {kWatchtower, 100, 252, 47}, {kPetrol, 100, 272, 47}, {kSandbags, 100, 156, 47}},
    // 12: mission 19 (backdrop 5), Al Jawf among the palms.
    {{kPalmGrove, 100, 150, 46}, {kMosque, 100, 54, 47}, {kHouse, 100, 108, 47}, {kVilla, 100, 130, 47},
      {kMarket, 100, 160, 47}, {kDomedHouse, 100, 194, 47}, {kTerraceA, 100, 214, 47}, {kSchool, 100, 246, 47},
      {kHut, 100, 292, 47}, {kCar, 100, 110, 47}, {kYoungPalm, 100, 288, 44}},
    // 13: mission 20 (backdrop 8), Kuwait City under the smoke.
    {{kPalace, 100, 54, 47}, {kHotel, 100, 124, 47}, {kOffices, 100, 150, 47}, {kApartments, 100, 176, 47},
      {kWaterTower, 100, 204, 46}, {kMosque, 100, 218, 47}, {kTallHouse, 100, 272, 47}, {kHouse, 100, 298, 47},
      {kTank, 100, 170, 47}, {kSandbags, 100, 110, 47}},
}};

}  // namespace

std::vector<Placement> SettlementLayout(int layout) {
  if (layout < 0 || layout >= kLayouts) throw std::out_of_range("settlement layout " + std::to_string(layout));
  return kLayoutTable[layout];
}

}  // namespace art::scud
