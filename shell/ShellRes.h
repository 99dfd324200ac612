// Resource ids shared by both programs' resource scripts and the shell sources.
#pragma once
