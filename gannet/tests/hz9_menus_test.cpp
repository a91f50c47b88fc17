#include "hz9_rig.h"

#include <gtest/gtest.h>

using namespace navlo;
using namespace navlo::gannet;
