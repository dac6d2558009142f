#include "EngineTransport.h"
