// SPDX-License-Identifier: GPL-2.0-or-later
// The one definition of AdPlug's database pointer that player.cpp reads,
// for builds that compile only the CMF player instead of every player.
#include "adplug.h"

CAdPlugDatabase *CAdPlug::database = nullptr;
