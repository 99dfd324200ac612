/*
 * Throws the framework's invalid-argument exception by value.
 */
#include "framework/AfxException.h"

void AfxThrowInvalidArgException()
{
    throw CInvalidArgException();
}
