// The utility library's small containers: Stack, VariantList and Buffer.
#pragma once
#include "incw/buffer.h"
#include "incw/stack.h"
#include "incw/variantlist.h"
