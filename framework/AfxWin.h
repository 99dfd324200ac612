// The framework's public interface in one include.
#pragma once

#include "framework/AfxException.h"
#include "framework/AfxFile.h"
#include "framework/AfxString.h"
#include "framework/CmdTarget.h"
#include "framework/AfxRes.h"
#include "framework/RegKey.h"
#include "framework/WinApp.h"
#include "framework/AfxTypes.h"
#include "framework/Gdi.h"
#include "framework/Dc.h"
#include "framework/Wnd.h"
#include "framework/Dialog.h"
#include "framework/ListCtrl.h"
