#pragma once

#include "ui/Menu.h"

namespace delvora {

// The map of the mines: opens and closes like every menu; its content is the scene's.
class MenuWorldmap : public Menu {};

}  // namespace delvora
