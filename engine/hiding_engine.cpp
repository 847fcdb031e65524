#include "engine/hiding_engine.h"

namespace hidora {

CHidingEngine::CHidingEngine(EnginePorts enginePorts, CConfigInfo& settings)
    : ports(enginePorts), config(settings) {}

}  // namespace hidora
