// app/Frame.h
#pragma once
