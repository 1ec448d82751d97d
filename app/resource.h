// Resource identifiers of the program.
#pragma once

#define IDI_STASHWICK 1
