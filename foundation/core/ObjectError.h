// Errors about one object or class: a method it lacks, a cast it refuses.
#pragma once

#include "foundation/core/Exception.h"

#include <typeinfo>

namespace vemo {

class CObjectError : public CError
{
public:
    // The object concerned (kept with a reference) or null.
    IBase* GetObject() const { return m_object; }
    // The class concerned: the type given, else the object's own class, else null.
    const std::type_info* GetType() const { return m_type; }

    P<CException> Clone() const override;

protected:
    CObjectError(IBase* object, const std::type_info* type, const String& description,
                 const String& title = String("Object error"));

    // "object: " and the object's text, else "object class: " and the type's
    // name, else the default text.
    static String Describe(IBase* object, const std::type_info* type, const char* defaultText);

    P<IBase> m_object;
    const std::type_info* m_type;
};

class CMethodNotImplementedError : public CObjectError
{
public:
    // An empty method name reads "unspecified method".
    CMethodNotImplementedError(const String& method, IBase* object, const std::type_info* type);

    String GetMethod() const { return m_method; }
    P<CException> Clone() const override;

private:
    String m_method;
};

class CCastError : public CObjectError
{
public:
    // The object must not be null.
    CCastError(IBase* object, const std::type_info& target);

    P<CException> Clone() const override;
};

} // namespace vemo
