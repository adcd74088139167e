#pragma once

// Identifiers of the program's resources, shared by the resource script and the code.
#define IDI_ICON1 1
#define IDR_BANNER 101
