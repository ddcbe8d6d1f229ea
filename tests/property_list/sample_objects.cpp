// The sample classes live in the header; this file gives them their meta-object code.
#include "sample_objects.h"
