// Errors about one object or class: a method it lacks, a state or an argument
// it refuses, a cast it cannot make.
#pragma once

#include "foundation/text/Exception.h"

#include <typeinfo>

namespace vemo {

class CObjectError : public CError
{
public:
    // A null description reads as the object's description; otherwise
    // "%OBJECTDESC%" in it becomes that description ("unknown object" when
    // neither the object nor the type is known).
    CObjectError(IBase* object, const std::type_info* type, const String& description = String(null));

    // The object concerned (kept with a reference) or null.
    IBase* GetObject() const { return m_object; }
    // The class concerned: the type given, else the object's own class, else null.
    const std::type_info* GetType() const { return m_type; }

    P<CException> Clone() const override;

protected:
    // The description is taken as it stands.
    CObjectError(IBase* object, const std::type_info* type, const String& description, const String& title);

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

class CInvalidObjectStateError : public CObjectError
{
public:
    CInvalidObjectStateError(const String& reason, IBase* object = nullptr, const std::type_info* type = nullptr);

    String GetReason() const { return m_reason; }
    P<CException> Clone() const override;

private:
    String m_reason;
};

// Next called on an enumeration that has no element left; the object is the
// enumeration.
class CEndOfEnumError : public CInvalidObjectStateError
{
public:
    explicit CEndOfEnumError(IBase* object = nullptr, const std::type_info* type = nullptr);

    P<CException> Clone() const override;
};

class CCastError : public CObjectError
{
public:
    // The object must not be null.
    CCastError(IBase* object, const std::type_info& target);

    P<CException> Clone() const override;
};

class CInvalidArgError : public CObjectError
{
public:
    // Empty (or null) texts read "unspecified argument" and "unspecified method".
    explicit CInvalidArgError(const String& argument = String(null), const String& method = String(null),
                              IBase* object = nullptr, const std::type_info* type = nullptr);

    String GetArgument() const { return m_argument; }
    String GetMethod() const { return m_method; }
    P<CException> Clone() const override;

private:
    String m_method;
    String m_argument;
};

} // namespace vemo
