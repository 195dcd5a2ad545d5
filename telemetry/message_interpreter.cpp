/*
 * Looks up each payload's handler and runs it, counting only FieldNotConverted outcomes; a payload
 * no entry matches is dropped.
 */
#include "telemetry/message_interpreter.h"

#include "telemetry/message_table.h"

MessageInterpreter::MessageInterpreter(SiteState &state)
    : m_state(state)
{
}

void MessageInterpreter::interpret(QByteArrayView payload)
{
    const MessageEntry *entry = findMessage(payload);
    if (entry && entry->handler(m_state, payload) == MessageOutcome::FieldNotConverted)
        ++m_conversionFailures;
}
