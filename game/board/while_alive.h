#pragma once

#include "game/scene/while_alive.h"
