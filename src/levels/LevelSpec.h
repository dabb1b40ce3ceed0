#pragma once
// The level rows are derived by the catalogue.
#include "catalogue/LevelSpec.h"
