#include "sim/placeholder.h"
