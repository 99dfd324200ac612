// Command ids that the framework reserves; usable from resource scripts.
#pragma once

#define ID_HELP 0xE146
