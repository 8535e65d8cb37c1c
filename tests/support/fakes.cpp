// The fakes are header-only; this unit gives the support library a body.
#include "fakes.h"
